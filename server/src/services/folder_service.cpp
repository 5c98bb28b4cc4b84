/*
 * Runs folder requests in one database read or one transaction apiece and keeps no folder data
 * between calls. The changing methods first check the folder or parent they were given, then write
 * through the store functions; those that answer with a folder read it back in the same
 * transaction, so the caller gets the row as stored. items() joins a folder's entries with their
 * records in maps keyed by id, and reorder_items() lets reorder_subset work out which positions
 * change before it writes them.
 */
#include "services/folder_service.hpp"

#include "core/clock.hpp"
#include "services/ordering.hpp"
#include "store/document_listing_repo.hpp"
#include "store/folder_item_repo.hpp"
#include "store/folder_repo.hpp"
#include "store/note_repo.hpp"
#include "store/task_repo.hpp"
#include "store/trash_repo.hpp"

namespace tarnel::services {

// `kind` picks the message as well as the status: not_found answers the general
// "request.not_found", while another kind answers "folder.unknown", which tells the client that a
// folder named in its body is the problem.
void require_live_folder(soci::session& sql, long long id, ErrorKind kind) {
    if (!store::folders::is_live(sql, id)) fail(kind, kind == ErrorKind::not_found ? "request.not_found" : "folder.unknown");
}

FolderService::FolderService(store::Database& db, LimitsService& limits) : m_db(db), m_limits(limits) {}

std::vector<store::FolderRow> FolderService::all(const CurrentUser& user) {
    return m_db.read([&](soci::session& sql) { return store::folders::all_visible(sql, user.id); });
}

store::FolderRow FolderService::get(const CurrentUser& user, long long id) {
    auto folder = m_db.read([&](soci::session& sql) { return store::folders::find_visible(sql, id, user.id); });
    if (!folder) fail(ErrorKind::not_found, "request.not_found");
    return *folder;
}

store::FolderRow FolderService::create(const CurrentUser& user, const FolderInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        store::FolderRow row;
        row.title = input.title.value_or("");
        // The outer optional says whether the field was sent, the inner one whether it holds a
        // folder. An absent field and an explicit null both leave the new folder without a parent.
        if (input.parent_id && *input.parent_id) {
            require_live_folder(sql, **input.parent_id, ErrorKind::unprocessable);
            row.parent_id = *input.parent_id;
        }
        if (input.description) row.description = *input.description;
        if (input.custom_fields) row.custom_fields = *input.custom_fields;
        row.created_by = user.id;
        // Must come before the insert, since the check adds the new folder itself: with a cap of 5
        // and 5 in use, 5 + 1 > 5 is refused.
        m_limits.check_can_create(sql, user.id, CountedResource::folders);
        auto id = store::folders::insert(sql, row, now_iso());
        if (input.is_default.value_or(false)) store::folders::set_default(sql, user.id, id);
        return *store::folders::find_visible(sql, id, user.id);
    });
}

store::FolderRow FolderService::update(const CurrentUser& user, long long id, const FolderInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        auto row = store::folders::find_visible(sql, id, user.id);
        if (!row) fail(ErrorKind::not_found, "request.not_found");
        if (input.title) row->title = *input.title;
        if (input.parent_id) {
            if (auto parent = *input.parent_id) {
                require_live_folder(sql, *parent, ErrorKind::unprocessable);
                // Keeps the tree free of loops. If folder 3 lies under folder 7, putting 7 under 3
                // would leave the two as each other's ancestors, cut off from the rest.
                if (store::folders::is_self_or_ancestor(sql, id, *parent)) {
                    fail(ErrorKind::unprocessable, "folder.own_ancestor");
                }
            }
            // Outside the inner check so that an explicit null also reaches the row and takes the
            // folder out of its parent.
            row->parent_id = *input.parent_id;
        }
        if (input.description) row->description = *input.description;
        if (input.custom_fields) row->custom_fields = *input.custom_fields;
        store::folders::update(sql, *row, now_iso());
        // Three cases: absent leaves the default alone, true sets it to this folder, false clears
        // it.
        if (input.is_default) {
            if (*input.is_default) {
                store::folders::set_default(sql, user.id, id);
            } else {
                store::folders::clear_default(sql, user.id, id);
            }
        }
        return *store::folders::find_visible(sql, id, user.id);
    });
}

store::FolderRow FolderService::make_default(const CurrentUser& user, long long id) {
    return m_db.transaction([&](soci::session& sql) {
        require_live_folder(sql, id, ErrorKind::not_found);
        store::folders::set_default(sql, user.id, id);
        return *store::folders::find_visible(sql, id, user.id);
    });
}

void FolderService::trash(long long id) {
    m_db.transaction([&](soci::session& sql) {
        require_live_folder(sql, id, ErrorKind::not_found);
        store::trash::trash_folder(sql, id, now_iso());
    });
}

FolderListing FolderService::items(long long id) {
    return m_db.read([&](soci::session& sql) {
        require_live_folder(sql, id, ErrorKind::not_found);
        FolderListing out;
        out.entries = store::folder_items::entries(sql, id);
        std::map<std::string, std::vector<long long>> ids;
        // Grouping the ids by type lets each kind of record be fetched with one query instead of
        // one per entry.
        for (const auto& e : out.entries) ids[e.item_type].push_back(e.item_id);
        for (auto& t : store::tasks::visible_in_folder(sql, id)) out.tasks.emplace(t.id, std::move(t));
        for (auto& l : store::task_lists::visible_by_ids(sql, ids["task_list"])) {
            // The bare lookup creates an empty vector, so a list without tasks still has its key
            // in list_tasks; the binders below are handled the same way.
            out.list_tasks[l.id];
            out.task_lists.emplace(l.id, std::move(l));
        }
        for (auto& t : store::tasks::visible_in_lists_of_folder(sql, id)) {
            out.list_tasks[*t.task_list_id].push_back(std::move(t));
        }
        for (auto& n : store::notes::visible_by_ids(sql, ids["note"])) out.notes.emplace(n.id, std::move(n));
        for (auto& f : store::document_listing::visible_files(sql, ids["file"])) out.files.emplace(f.id, std::move(f));
        for (auto& b : store::document_listing::visible_binders(sql, ids["binder"])) {
            out.binder_files[b.id];
            out.binders.emplace(b.id, std::move(b));
        }
        for (auto& f : store::document_listing::visible_in_binders(sql, ids["binder"])) {
            out.binder_files[*f.binder_id].push_back(std::move(f));
        }
        return out;
    });
}

void FolderService::reorder_items(long long id, const std::vector<long long>& entry_ids) {
    m_db.transaction([&](soci::session& sql) {
        require_live_folder(sql, id, ErrorKind::not_found);
        // Only live entries are offered for reordering, so naming a trashed one is refused as an
        // unknown id, before a position is written.
        std::vector<Positioned> current;
        for (const auto& e : store::folder_items::live_entries(sql, id)) current.push_back({e.id, e.position});
        auto moves = reorder_subset(current, entry_ids);
        store::folder_items::set_positions(sql, moves);
        store::folders::touch(sql, id, now_iso());
    });
}

}  // namespace tarnel::services
