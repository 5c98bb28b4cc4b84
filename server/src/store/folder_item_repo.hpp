#pragma once
// folder_items: which folder holds a task list, note, file placeholder, binder or loose task, and
// at which position. Positions grow at the end; reorders swap positions among entries.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::store::folder_items {

// Entries of the folder whose record is out of the trash, by position.
std::vector<FolderItemRow> live_entries(soci::session& sql, long long folder_id);
// Every entry of the folder, by position, its record in the trash or not: for a listing that
// reads the live records anyway and shows only the entries it found (a check per entry would
// search each record twice).
std::vector<FolderItemRow> entries(soci::session& sql, long long folder_id);
// Puts the record at the end of the folder: a new entry, or its entry moved from another folder.
long long place_at_end(soci::session& sql, long long folder_id, const std::string& item_type, long long item_id,
                       const std::string& now);
std::optional<Placement> placement(soci::session& sql, const std::string& item_type, long long item_id);
void remove(soci::session& sql, const std::string& item_type, long long item_id);
// The entry now places another record (a task turned into a task list keeps its slot).
void retarget(soci::session& sql, long long entry_id, const std::string& item_type, long long item_id);
void set_positions(soci::session& sql, const std::vector<std::pair<long long, long long>>& id_positions);

}  // namespace tarnel::store::folder_items
