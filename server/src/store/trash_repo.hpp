#pragma once
// Trash bookkeeping (deleted_at + trashed_with_type/id, see the schema) for folders, task lists,
// tasks and notes, and purging records for good with everything stored for them.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"

namespace tarnel::store::trash {

enum class Kind { folder, task_list, task, note };

struct TrashEntryRow {
    long long id = 0;
    std::string title;
    std::string deleted_at;
};

// Records of the kind trashed on their own, most recently trashed first.
std::vector<TrashEntryRow> listed(soci::session& sql, Kind kind);
bool is_listed(soci::session& sql, Kind kind, long long id);

// Moving to the trash marks the record and sweeps along every live record inside it.
void trash_folder(soci::session& sql, long long id, const std::string& now);
void trash_task_list(soci::session& sql, long long id, const std::string& now);
void trash_task(soci::session& sql, long long id, const std::string& now);
void trash_note(soci::session& sql, long long id, const std::string& now);

// Records a restore would bring back that `user_id` created (for the usage caps).
struct RestoreCounts {
    long long folders = 0;
    long long tasks = 0;
    long long notes = 0;
};
RestoreCounts counts_to_restore(soci::session& sql, Kind kind, long long id, long long user_id);
// Clears the record and every record trashed with it.
void restore(soci::session& sql, Kind kind, long long id, const std::string& now);

// Deletes the records for good with their contents, placements, time records, timers and
// shares. Returns the stored names (file_path) of the documents that went with them.
std::vector<std::string> purge(soci::session& sql, Kind kind, const std::vector<long long>& ids);

}  // namespace tarnel::store::trash
