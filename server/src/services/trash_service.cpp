/*
 * Lists, restores and purges trashed records, one kind per call. A restore confirms that the
 * record is listed, settles the place it returns to, checks the user's limits and only then brings
 * it back, all in one transaction. Emptying spans two stores: database rows go first, inside a
 * transaction, and the blobs they named follow after it.
 */
#include "services/trash_service.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "store/folder_item_repo.hpp"
#include "store/folder_repo.hpp"
#include "store/task_repo.hpp"

namespace tarnel::services {
namespace {

using store::trash::Kind;

// Where the record goes back to must still be there.
void require_place(soci::session& sql, Kind kind, long long id, const std::string& now) {
    // Folders never fail here: one whose parent is not live is detached by a write, in the same
    // transaction as the restore. A folder without a parent is left as it is.
    if (kind == Kind::folder) {
        auto parent = store::folders::parent_of(sql, id);
        if (parent && !store::folders::is_live(sql, *parent)) store::folders::make_root(sql, id, now);
        return;
    }
    if (kind == Kind::task) {
        // A task in a list has its place through that list, so no folder placement is looked up
        // for it. A task without a list goes on to the folder test below.
        if (auto list_id = store::tasks::list_of(sql, id)) {
            if (!store::task_lists::find_visible(sql, *list_id)) fail(ErrorKind::unprocessable, "trash.place_gone");
            return;
        }
    }
    const char* type = kind == Kind::task ? "task" : kind == Kind::note ? "note" : "task_list";
    auto placement = store::folder_items::placement(sql, type, id);
    if (!placement || !store::folders::is_live(sql, placement->folder_id)) {
        fail(ErrorKind::unprocessable, "trash.place_gone");
    }
}

}  // namespace

TrashService::TrashService(store::Database& db, LimitsService& limits, blobs::BlobStore& blobs)
    : m_db(db), m_limits(limits), m_blobs(blobs) {}

std::vector<store::trash::TrashEntryRow> TrashService::list(Kind kind) {
    return m_db.read([&](soci::session& sql) { return store::trash::listed(sql, kind); });
}

void TrashService::restore(const CurrentUser& user, Kind kind, long long id) {
    m_db.transaction([&](soci::session& sql) {
        if (!store::trash::is_listed(sql, kind, id)) fail(ErrorKind::not_found, "request.not_found");
        auto now = now_iso();
        require_place(sql, kind, id, now);
        // One restored record can bring back several kinds, so each kind is checked against its
        // own limit with its full count, and a count of zero skips the check.
        auto counts = store::trash::counts_to_restore(sql, kind, id, user.id);
        if (counts.folders > 0) m_limits.check_can_create(sql, user.id, CountedResource::folders, counts.folders);
        if (counts.tasks > 0) m_limits.check_can_create(sql, user.id, CountedResource::tasks, counts.tasks);
        if (counts.notes > 0) m_limits.check_can_create(sql, user.id, CountedResource::notes, counts.notes);
        store::trash::restore(sql, kind, id, now);
    });
}

long long TrashService::empty(Kind kind) {
    // Declared outside the lambda so that the names outlive the transaction and can be used once
    // it has finished.
    std::vector<std::string> blobs;
    long long purged = m_db.transaction([&](soci::session& sql) {
        std::vector<long long> ids;
        for (const auto& entry : store::trash::listed(sql, kind)) ids.push_back(entry.id);
        blobs = store::trash::purge(sql, kind, ids);
        return static_cast<long long>(ids.size());
    });
    for (const auto& name : blobs) m_blobs.remove(name);  // only once the rows are gone for good
    return purged;
}

}  // namespace tarnel::services
