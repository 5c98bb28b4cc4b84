#pragma once
// The trash of folders, task lists, tasks and notes: listing, restoring, emptying for good.

#include <vector>

#include "blobs/blob_store.hpp"
#include "core/current_user.hpp"
#include "services/limits_service.hpp"
#include "store/database.hpp"
#include "store/trash_repo.hpp"

namespace tarnel::services {

class TrashService {
public:
    // Documents of purged files are removed from `blobs`.
    TrashService(store::Database& db, LimitsService& limits, blobs::BlobStore& blobs);

    std::vector<store::trash::TrashEntryRow> list(store::trash::Kind kind);
    // Brings the record back with everything trashed along with it. A folder whose parent is gone
    // or trashed comes back as a root folder; a task, list or note whose place is gone: 422.
    void restore(const CurrentUser& user, store::trash::Kind kind, long long id);
    // Purges every record of the kind trashed on its own; answers how many.
    long long empty(store::trash::Kind kind);

private:
    store::Database& m_db;
    LimitsService& m_limits;
    blobs::BlobStore& m_blobs;
};

}  // namespace tarnel::services
