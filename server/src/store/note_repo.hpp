/*
 * Declares the note queries: reading one note or a list of ids, inserting, updating and touching,
 * each on a session the caller passes in, with the write time handed over as text.
 */
#pragma once
// Notes.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::store::notes {

std::optional<NoteRow> find_visible(soci::session& sql, long long id);
std::vector<NoteRow> visible_by_ids(soci::session& sql, const std::vector<long long>& ids);
long long insert(soci::session& sql, const NoteRow& note, std::optional<long long> created_by, const std::string& now);
// Writes title, content, description and custom_fields.
void update(soci::session& sql, const NoteRow& note, const std::string& now);
void touch(soci::session& sql, long long id, const std::string& now);

}  // namespace tarnel::store::notes
