/*
 * Answers single-record questions about folders, tasks and users without changing anything. The
 * folder and task reads include trashed records and report the trash state in visible, so a caller
 * that wants live ones checks that flag or uses visible_folder.
 */
#include "store/lookup_repo.hpp"

#include <set>

#include "store/soci_optional.hpp"

namespace tarnel::store::lookup {

std::optional<FolderNode> folder(soci::session& sql, long long id) {
    FolderNode node;
    boost::optional<long long> parent;
    int visible = 0;
    sql << "SELECT id, title, parent_id, CASE WHEN deleted_at IS NULL THEN 1 ELSE 0 END FROM folders WHERE id = :id",
        soci::use(id), soci::into(node.id), soci::into(node.title), soci::into(parent), soci::into(visible);
    if (!sql.got_data()) return std::nullopt;
    node.parent_id = from_db(parent);
    node.visible = visible != 0;
    return node;
}

std::optional<FolderNode> visible_folder(soci::session& sql, long long id) {
    auto node = folder(sql, id);
    if (!node || !node->visible) return std::nullopt;
    return node;
}

// Climbs from the folder to the root and puts each title in front: "C" becomes "B / C", then "A /
// B / C". The set of seen ids stops a cycle, and a missing folder ends the climb with the titles
// gathered so far, so an unknown id gives an empty path.
std::string folder_path(soci::session& sql, long long id) {
    std::string path;
    std::set<long long> seen;
    std::optional<long long> next = id;
    while (next && seen.insert(*next).second) {
        auto node = folder(sql, *next);
        if (!node) break;
        path = path.empty() ? node->title : node->title + " / " + path;
        next = node->parent_id;
    }
    return path;
}

std::optional<TaskPlace> task(soci::session& sql, long long id) {
    TaskPlace place;
    boost::optional<long long> list_id, folder_id;
    boost::optional<std::string> list_title;
    int visible = 0;
    // COALESCE prefers the task's own folder entry and falls back to the entry of its list; with
    // neither, folder_id stays empty. The left joins keep a task that has no list or folder.
    // visible reflects the task's own deleted_at, not that of its list.
    sql << "SELECT t.id, t.title, t.estimated_minutes, CASE WHEN t.deleted_at IS NULL THEN 1 ELSE 0 END, "
           "t.task_list_id, tl.title, COALESCE(fi.folder_id, lfi.folder_id) "
           "FROM tasks t "
           "LEFT JOIN task_lists tl ON tl.id = t.task_list_id "
           "LEFT JOIN folder_items fi ON fi.item_type = 'task' AND fi.item_id = t.id "
           "LEFT JOIN folder_items lfi ON lfi.item_type = 'task_list' AND lfi.item_id = t.task_list_id "
           "WHERE t.id = :id",
        soci::use(id), soci::into(place.id), soci::into(place.title), soci::into(place.estimated_minutes),
        soci::into(visible), soci::into(list_id), soci::into(list_title), soci::into(folder_id);
    if (!sql.got_data()) return std::nullopt;
    place.visible = visible != 0;
    place.task_list_id = from_db(list_id);
    place.task_list_title = from_db(list_title);
    place.folder_id = from_db(folder_id);
    return place;
}

std::string user_display_name(soci::session& sql, std::optional<long long> user_id) {
    if (!user_id) return {};
    long long id = *user_id;
    boost::optional<std::string> name;
    std::string email;
    sql << "SELECT name, email FROM users WHERE id = :id", soci::use(id), soci::into(name), soci::into(email);
    if (!sql.got_data()) return {};
    // A NULL name and an empty one are treated alike, and both fall back to the e-mail.
    return name && !name->empty() ? *name : email;
}

}  // namespace tarnel::store::lookup
