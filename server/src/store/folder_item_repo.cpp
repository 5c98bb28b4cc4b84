/*
 * Maintains the folder_items table, in which a record, known by its item_type and item_id, has at
 * most one entry and so sits in at most one folder. Both listings run through select_entries and
 * differ only in the condition they add. place_at_end creates or moves an entry through a kept
 * statement; the other writes work on entries that already exist.
 */
#include "store/folder_item_repo.hpp"

#include "store/kept_statement.hpp"
#include "store/sql_rows.hpp"

namespace tarnel::store::folder_items {

namespace {

const std::string k_entry_query =
    "SELECT fi.id, fi.folder_id, fi.item_type, fi.item_id, fi.position FROM folder_items fi WHERE fi.folder_id = :f ";

// The condition is pasted into the SQL as it stands, so it must be fixed text, either empty or
// starting with AND; folder_id is the one bound value. Entries with equal positions fall back to
// their id, which keeps the order stable.
std::vector<FolderItemRow> select_entries(soci::session& sql, const std::string& condition, long long folder_id) {
    std::vector<FolderItemRow> out;
    FolderItemRow row;
    for_each_row(
        sql, k_entry_query + condition + " ORDER BY fi.position, fi.id", {folder_id},
        [&](soci::statement& st) {
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(row.folder_id));
            st.exchange(soci::into(row.item_type));
            st.exchange(soci::into(row.item_id));
            st.exchange(soci::into(row.position));
        },
        [&] { out.push_back(row); });
    return out;
}

}  // namespace

// An entry of a type not listed falls to ELSE and is dropped, so a new kind of record needs its
// own WHEN before its entries show up.
std::vector<FolderItemRow> live_entries(soci::session& sql, long long folder_id) {
    return select_entries(
        sql,
        "AND CASE fi.item_type "
        "WHEN 'task' THEN EXISTS (SELECT 1 FROM tasks x WHERE x.id = fi.item_id AND x.deleted_at IS NULL) "
        "WHEN 'task_list' THEN EXISTS (SELECT 1 FROM task_lists x WHERE x.id = fi.item_id AND x.deleted_at IS NULL) "
        "WHEN 'note' THEN EXISTS (SELECT 1 FROM notes x WHERE x.id = fi.item_id AND x.deleted_at IS NULL) "
        "WHEN 'file' THEN EXISTS (SELECT 1 FROM files x WHERE x.id = fi.item_id AND x.deleted_at IS NULL) "
        "WHEN 'binder' THEN EXISTS (SELECT 1 FROM binders x WHERE x.id = fi.item_id AND x.deleted_at IS NULL) "
        "ELSE 1 = 0 END",
        folder_id);
}

std::vector<FolderItemRow> entries(soci::session& sql, long long folder_id) {
    return select_entries(sql, "", folder_id);
}

namespace {

// Every record created in a folder is placed with it.
struct PlaceAtEnd : KeptQuery {
    // MAX without GROUP BY answers one row even for an empty folder, where COALESCE makes the
    // position 0; positions 0, 1 and 4 give 5. ON CONFLICT relies on a unique index over item_type
    // and item_id, and a moved entry keeps its id and created_at.
    static constexpr const char* text =
        "INSERT INTO folder_items (folder_id, item_type, item_id, position, created_at) "
        "SELECT CAST(:f AS BIGINT), :t, CAST(:i AS BIGINT), COALESCE(MAX(position) + 1, 0), :now "
        "FROM folder_items WHERE folder_id = :f2 "
        "ON CONFLICT (item_type, item_id) DO UPDATE SET "
        "folder_id = excluded.folder_id, position = excluded.position RETURNING id";
    long long folder_id = 0, item_id = 0, id = 0;
    std::string item_type, now;

    void bind(soci::statement& st) {
        // Values bind in placeholder order, so folder_id is registered twice, for :f and :f2.
        st.exchange(soci::use(folder_id));
        st.exchange(soci::use(item_type));
        st.exchange(soci::use(item_id));
        st.exchange(soci::use(now));
        st.exchange(soci::use(folder_id));
        st.exchange(soci::into(id));
    }
};

}  // namespace

long long place_at_end(soci::session& sql, long long folder_id, const std::string& item_type, long long item_id,
                       const std::string& now) {
    auto& q = kept<PlaceAtEnd>(sql);
    q.folder_id = folder_id;
    q.item_type = item_type;
    q.item_id = item_id;
    q.now = now;
    q.run();
    return q.id;
}

// The folder's deleted_at is not checked, so an entry in a trashed folder is answered too.
std::optional<Placement> placement(soci::session& sql, const std::string& item_type, long long item_id) {
    Placement p;
    sql << "SELECT fi.id, fi.folder_id, f.title, fi.position FROM folder_items fi JOIN folders f ON f.id = "
           "fi.folder_id "
           "WHERE fi.item_type = :t AND fi.item_id = :i",
        soci::use(item_type), soci::use(item_id), soci::into(p.entry_id), soci::into(p.folder_id),
        soci::into(p.folder_title), soci::into(p.position);
    if (!sql.got_data()) return std::nullopt;
    return p;
}

void remove(soci::session& sql, const std::string& item_type, long long item_id) {
    sql << "DELETE FROM folder_items WHERE item_type = :t AND item_id = :i", soci::use(item_type), soci::use(item_id);
}

void retarget(soci::session& sql, long long entry_id, const std::string& item_type, long long item_id) {
    sql << "UPDATE folder_items SET item_type = :t, item_id = :i WHERE id = :id", soci::use(item_type),
        soci::use(item_id), soci::use(entry_id);
}

void set_positions(soci::session& sql, const std::vector<std::pair<long long, long long>>& id_positions) {
    long long id = 0, position = 0;
    // Prepared once; it reads position and id by reference, so each pass only assigns them and
    // executes again.
    soci::statement st =
        (sql.prepare << "UPDATE folder_items SET position = :p WHERE id = :id", soci::use(position), soci::use(id));
    for (const auto& [entry, pos] : id_positions) {
        id = entry;
        position = pos;
        st.execute(true);
    }
}

}  // namespace tarnel::store::folder_items
