/*
 * Offers the operations on notes, whose answers carry the note together with its place in a
 * folder.
 */
#pragma once
// Notes: creation in a folder, reading with their place, changes, moves.

#include <optional>

#include "core/current_user.hpp"
#include "services/limits_service.hpp"
#include "services/workspace_input.hpp"
#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::services {

struct NoteWithPlace {
    store::NoteRow note;
    // Empty when the lookup finds no folder entry for the note.
    std::optional<store::Placement> folder_item;
};

class NoteService {
public:
    NoteService(store::Database& db, LimitsService& limits);

    NoteWithPlace create(const CurrentUser& user, long long folder_id, const NoteInput& input);
    NoteWithPlace get(long long id);
    NoteWithPlace update(long long id, const NoteInput& input);
    void trash(long long id);
    NoteWithPlace move(long long id, long long folder_id);

private:
    // Held by reference, as is the limits service: both must outlive this object.
    store::Database& m_db;
    LimitsService& m_limits;
};

}  // namespace tarnel::services
