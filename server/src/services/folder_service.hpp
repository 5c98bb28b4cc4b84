#pragma once
// Folders: the tree, details, default folder, and the listing and order of their entries.

#include <map>
#include <optional>
#include <vector>

#include "core/app_error.hpp"
#include "core/current_user.hpp"
#include "services/limits_service.hpp"
#include "services/workspace_input.hpp"
#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::services {

// A folder's entries with their records, read in a handful of queries.
struct FolderListing {
    // Every entry; the listing shows those whose record is among the live records below.
    std::vector<store::FolderItemRow> entries;
    std::map<long long, store::TaskRow> tasks;
    std::map<long long, store::TaskListRow> task_lists;
    std::map<long long, std::vector<store::TaskRow>> list_tasks;
    std::map<long long, store::NoteRow> notes;
    std::map<long long, store::FileRow> files;
    std::map<long long, store::BinderRow> binders;
    std::map<long long, std::vector<store::FileRow>> binder_files;
};

class FolderService {
public:
    FolderService(store::Database& db, LimitsService& limits);

    std::vector<store::FolderRow> all(const CurrentUser& user);
    store::FolderRow get(const CurrentUser& user, long long id);
    store::FolderRow create(const CurrentUser& user, const FolderInput& input);
    store::FolderRow update(const CurrentUser& user, long long id, const FolderInput& input);
    store::FolderRow make_default(const CurrentUser& user, long long id);
    void trash(long long id);
    FolderListing items(long long id);
    void reorder_items(long long id, const std::vector<long long>& entry_ids);

private:
    store::Database& m_db;
    LimitsService& m_limits;
};

// Inside a transaction: the live folder, else 404 (path) or 422 (body) as `kind` says.
void require_live_folder(soci::session& sql, long long id, ErrorKind kind);

}  // namespace tarnel::services
