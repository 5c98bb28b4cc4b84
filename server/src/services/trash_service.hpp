#pragma once
// The trash of folders, task lists, tasks and notes: listing, restoring, emptying for good.

#include <filesystem>
#include <vector>

#include "core/current_user.hpp"
#include "services/limits_service.hpp"
#include "store/database.hpp"
#include "store/trash_repo.hpp"

namespace tarnel::services {

class TrashService {
public:
    // Uploaded documents live under `data_dir`/blobs/ by their stored name (files.file_path).
    TrashService(store::Database& db, LimitsService& limits, std::filesystem::path data_dir);

    std::vector<store::trash::TrashEntryRow> list(store::trash::Kind kind);
    // Brings the record back with everything trashed along with it. A folder whose parent is gone
    // or trashed comes back as a root folder; a task, list or note whose place is gone: 422.
    void restore(const CurrentUser& user, store::trash::Kind kind, long long id);
    // Purges every record of the kind trashed on its own; answers how many.
    long long empty(store::trash::Kind kind);

private:
    void remove_blobs(const std::vector<std::string>& stored_names);

    store::Database& m_db;
    LimitsService& m_limits;
    std::filesystem::path m_blobs_dir;
};

}  // namespace tarnel::services
