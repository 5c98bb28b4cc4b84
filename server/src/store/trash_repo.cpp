/*
 * Moves folders, task lists, tasks and notes in and out of the trash and deletes them for good, on
 * the caller's session. A record trashed by itself gets deleted_at and an empty trashed_with pair;
 * what lay inside it gets the pair naming that record. Listing looks for the empty pair, while
 * restoring follows the filled one. Purging does not test these marks: it walks down the contents
 * and deletes dependents before what they hang on. No transaction is opened here, so a caller that
 * wants all steps or none must hold one.
 */
#include "store/trash_repo.hpp"

#include "store/folder_repo.hpp"
#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"

namespace tarnel::store::trash {
namespace {

const char* table_of(Kind kind) {
    switch (kind) {
        case Kind::folder: return "folders";
        case Kind::task_list: return "task_lists";
        case Kind::task: return "tasks";
        case Kind::note: return "notes";
    }
    return "";
}

// These words end up in trashed_with_type. The trash functions write them as literals while
// restore and counts_to_restore search by this function, so both spellings must stay the same.
const char* type_of(Kind kind) {
    switch (kind) {
        case Kind::folder: return "folder";
        case Kind::task_list: return "task_list";
        case Kind::task: return "task";
        case Kind::note: return "note";
    }
    return "";
}

// Marks the live rows of `table` selected by `where_ids` (an id subquery or list) as swept
// along with (`with_type`, `with_id`).
void sweep(soci::session& sql, const std::string& table, const std::string& where_ids, const std::string& with_type,
           long long with_id, const std::string& now) {
    // Rows already in the trash are skipped and keep their own marks: if task 7 was trashed alone
    // and folder 3 follows, restoring folder 3 leaves task 7 in the trash. `table` and `where_ids`
    // are pasted into the text and must come from code; the values are bound by position, hence
    // `now` twice.
    sql << "UPDATE " + table +
               " SET deleted_at = :now, updated_at = :now2, trashed_with_type = :t, trashed_with_id = :id "
               "WHERE deleted_at IS NULL AND id IN (" +
               where_ids + ")",
        soci::use(now), soci::use(now), soci::use(with_type), soci::use(with_id);
}

// Writes the empty pair that makes a record show up in `listed`. A record already in the trash is
// left alone, so a second call changes neither its deleted_at nor its pair.
void mark_own(soci::session& sql, Kind kind, long long id, const std::string& now) {
    sql << std::string("UPDATE ") + table_of(kind) +
               " SET deleted_at = :now, updated_at = :now2, trashed_with_type = NULL, trashed_with_id = NULL "
               "WHERE id = :id AND deleted_at IS NULL",
        soci::use(now), soci::use(now), soci::use(id);
}

// Returns the text of a subquery, not ids: "3,4" and "task" give SELECT item_id FROM folder_items
// WHERE item_type = 'task' AND folder_id IN (3,4). It finds direct placements, so tasks in lists
// and files in binders need a query of their own.
std::string items_in(const std::string& folder_ids, const char* item_type) {
    return std::string("SELECT item_id FROM folder_items WHERE item_type = '") + item_type +
           "' AND folder_id IN (" + folder_ids + ")";
}

// --- purging, innermost records first

void delete_where(soci::session& sql, const std::string& statement) { sql << statement; }

// Time entries and timers name their target by type and id together. Without the type test,
// purging task 5 would also delete the time of folder 5.
void delete_trackable(soci::session& sql, const char* type, const std::string& ids) {
    delete_where(sql, std::string("DELETE FROM time_entries WHERE trackable_type = '") + type +
                          "' AND trackable_id IN (" + ids + ")");
    delete_where(sql, std::string("DELETE FROM timers WHERE trackable_type = '") + type + "' AND trackable_id IN (" +
                          ids + ")");
}

void delete_records(soci::session& sql, const char* table, const char* type, const std::string& ids) {
    delete_where(sql, std::string("DELETE FROM shares WHERE shareable_type = '") + type + "' AND shareable_id IN (" +
                          ids + ")");
    delete_where(sql,
                 std::string("DELETE FROM folder_items WHERE item_type = '") + type + "' AND item_id IN (" + ids + ")");
    delete_where(sql, std::string("DELETE FROM ") + table + " WHERE id IN (" + ids + ")");
}

void purge_tasks(soci::session& sql, const std::vector<long long>& ids) {
    if (ids.empty()) return;
    auto list = id_list(ids);
    delete_trackable(sql, "task", list);
    delete_where(sql, "DELETE FROM recipe_tasks WHERE task_id IN (" + list + ")");
    delete_records(sql, "tasks", "task", list);
}

void purge_task_lists(soci::session& sql, const std::vector<long long>& ids) {
    if (ids.empty()) return;
    auto list = id_list(ids);
    purge_tasks(sql, select_ids(sql, "SELECT id FROM tasks WHERE task_list_id IN (" + list + ")", {}));
    delete_records(sql, "task_lists", "task_list", list);
}

void purge_notes(soci::session& sql, const std::vector<long long>& ids) {
    if (ids.empty()) return;
    delete_records(sql, "notes", "note", id_list(ids));
}

void collect_paths(soci::session& sql, const std::string& where, std::vector<std::string>& paths) {
    std::string path;
    soci::indicator ind = soci::i_ok;
    soci::statement st = (sql.prepare << "SELECT file_path FROM files WHERE " + where, soci::into(path, ind));
    st.execute();
    while (st.fetch()) {
        if (ind == soci::i_ok && !path.empty()) paths.push_back(path);
    }
}

void purge_files(soci::session& sql, const std::vector<long long>& ids, std::vector<std::string>& paths) {
    if (ids.empty()) return;
    auto list = id_list(ids);
    // Read the paths first: once the rows are gone, the names that purge returns can no longer be
    // found.
    collect_paths(sql, "id IN (" + list + ")", paths);
    delete_records(sql, "files", "file", list);
}

void purge_binders(soci::session& sql, const std::vector<long long>& ids, std::vector<std::string>& paths) {
    if (ids.empty()) return;
    auto list = id_list(ids);
    purge_files(sql, select_ids(sql, "SELECT id FROM files WHERE binder_id IN (" + list + ")", {}), paths);
    delete_records(sql, "binders", "binder", list);
}

void purge_folders(soci::session& sql, const std::vector<long long>& roots, std::vector<std::string>& paths) {
    std::vector<long long> all;
    for (auto root : roots) {
        // Overlapping roots do no harm: if folder 2 lies under folder 1 and both are given, its id
        // is merely repeated in the IN list.
        for (auto id : folders::subtree(sql, root)) all.push_back(id);
    }
    if (all.empty()) return;
    auto list = id_list(all);
    // Contents are looked up through folder_items, so these five steps must run before the
    // folders' placements are deleted further down.
    purge_tasks(sql, select_ids(sql, items_in(list, "task"), {}));
    purge_task_lists(sql, select_ids(sql, items_in(list, "task_list"), {}));
    purge_notes(sql, select_ids(sql, items_in(list, "note"), {}));
    purge_files(sql, select_ids(sql, items_in(list, "file"), {}), paths);
    purge_binders(sql, select_ids(sql, items_in(list, "binder"), {}), paths);
    delete_trackable(sql, "folder", list);
    delete_where(sql, "DELETE FROM time_buckets WHERE folder_id IN (" + list + ")");
    delete_where(sql, "DELETE FROM user_default_folders WHERE folder_id IN (" + list + ")");
    delete_where(sql, "DELETE FROM folder_items WHERE folder_id IN (" + list + ")");
    delete_where(sql, "DELETE FROM shares WHERE shareable_type = 'folder' AND shareable_id IN (" + list + ")");
    // Children first is not needed: the rows go in one statement.
    delete_where(sql, "DELETE FROM folders WHERE id IN (" + list + ")");
}

long long count_query(soci::session& sql, const std::string& query, long long a, long long b) {
    long long n = 0;
    sql << query, soci::use(a), soci::use(b), soci::into(n);
    return n;
}

}  // namespace

std::vector<TrashEntryRow> listed(soci::session& sql, Kind kind) {
    std::vector<TrashEntryRow> out;
    TrashEntryRow row;
    for_each_row(
        sql,
        std::string("SELECT id, title, deleted_at FROM ") + table_of(kind) +
            " WHERE deleted_at IS NOT NULL AND trashed_with_type IS NULL ORDER BY deleted_at DESC, id DESC",
        {},
        [&](soci::statement& st) {
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(row.title));
            st.exchange(soci::into(row.deleted_at));
        },
        [&] { out.push_back(row); });
    return out;
}

bool is_listed(soci::session& sql, Kind kind, long long id) {
    long long found = 0;
    sql << std::string("SELECT id FROM ") + table_of(kind) +
               " WHERE id = :id AND deleted_at IS NOT NULL AND trashed_with_type IS NULL",
        soci::use(id), soci::into(found);
    return sql.got_data();
}

void trash_folder(soci::session& sql, long long id, const std::string& now) {
    // Must run before the sweep of folders, which then passes over this one because its deleted_at
    // is set. The other way round, a folder in its own subtree would be marked as trashed with
    // itself and be missing from `listed`.
    mark_own(sql, Kind::folder, id, now);
    auto tree = id_list(folders::subtree(sql, id));
    sweep(sql, "folders", tree, "folder", id, now);
    sweep(sql, "tasks", items_in(tree, "task"), "folder", id, now);
    sweep(sql, "task_lists", items_in(tree, "task_list"), "folder", id, now);
    // Tasks in a list are reached by task_list_id and get the folder as their pair, not the list,
    // so that restoring the folder brings them back too.
    sweep(sql, "tasks", "SELECT id FROM tasks WHERE task_list_id IN (" + items_in(tree, "task_list") + ")", "folder",
          id, now);
    sweep(sql, "notes", items_in(tree, "note"), "folder", id, now);
    sweep(sql, "files", items_in(tree, "file"), "folder", id, now);
    sweep(sql, "binders", items_in(tree, "binder"), "folder", id, now);
    sweep(sql, "files", "SELECT id FROM files WHERE binder_id IN (" + items_in(tree, "binder") + ")", "folder", id,
          now);
}

void trash_task_list(soci::session& sql, long long id, const std::string& now) {
    mark_own(sql, Kind::task_list, id, now);
    sweep(sql, "tasks", "SELECT id FROM tasks WHERE task_list_id = " + std::to_string(id), "task_list", id, now);
}

void trash_task(soci::session& sql, long long id, const std::string& now) { mark_own(sql, Kind::task, id, now); }

void trash_note(soci::session& sql, long long id, const std::string& now) { mark_own(sql, Kind::note, id, now); }

// Adds the records swept along with this one to the record itself, counting just those created by
// `user_id`. For a folder the user made, trashed with 2 subfolders and 5 tasks of theirs, the
// result is 3 folders, 5 tasks and 0 notes.
RestoreCounts counts_to_restore(soci::session& sql, Kind kind, long long id, long long user_id) {
    auto count = [&](const char* table) {
        long long swept = 0;
        if (kind == Kind::folder || kind == Kind::task_list) {
            swept = count_query(sql,
                                std::string("SELECT COUNT(*) FROM ") + table + " WHERE trashed_with_type = '" +
                                    type_of(kind) + "' AND trashed_with_id = :id AND created_by = :u",
                                id, user_id);
        }
        long long self = 0;
        // A task list is in none of the three counted tables, so it adds nothing for itself. The
        // std::string makes this compare text, not pointers.
        if (table == std::string(table_of(kind))) {
            self = count_query(sql, std::string("SELECT COUNT(*) FROM ") + table + " WHERE id = :id AND created_by = :u",
                               id, user_id);
        }
        return swept + self;
    };
    return RestoreCounts{count("folders"), count("tasks"), count("notes")};
}

void restore(soci::session& sql, Kind kind, long long id, const std::string& now) {
    if (kind == Kind::folder || kind == Kind::task_list) {
        std::string with_type = type_of(kind);
        // Files and binders have no Kind of their own, but trash_folder sweeps them, so they must
        // be in this list. For a task list just its tasks carry the pair, and the other updates
        // match no rows.
        for (const char* table : {"folders", "task_lists", "tasks", "notes", "files", "binders"}) {
            sql << std::string("UPDATE ") + table +
                       " SET deleted_at = NULL, trashed_with_type = NULL, trashed_with_id = NULL, updated_at = :now "
                       "WHERE trashed_with_type = :t AND trashed_with_id = :id",
                soci::use(now), soci::use(with_type), soci::use(id);
        }
    }
    sql << std::string("UPDATE ") + table_of(kind) +
               " SET deleted_at = NULL, trashed_with_type = NULL, trashed_with_id = NULL, updated_at = :now "
               "WHERE id = :id",
        soci::use(now), soci::use(id);
}

// Files are reached through folders and their binders alone, so the result is empty for the other
// kinds. Removing the stored documents is left to the caller.
std::vector<std::string> purge(soci::session& sql, Kind kind, const std::vector<long long>& ids) {
    std::vector<std::string> paths;
    switch (kind) {
        case Kind::folder: purge_folders(sql, ids, paths); break;
        case Kind::task_list: purge_task_lists(sql, ids); break;
        case Kind::task: purge_tasks(sql, ids); break;
        case Kind::note: purge_notes(sql, ids); break;
    }
    return paths;
}

}  // namespace tarnel::store::trash
