/*
 * Reads and writes folders, each user's default folder and the parent links that form the tree.
 * The listing reads share one SELECT that also works out is_default for the asking user, and they
 * leave out trashed folders. The tree functions follow parent_id whether or not a folder is in the
 * trash, and both the upward and the downward walk end even if the stored links form a cycle.
 */
#include "store/folder_repo.hpp"

#include "store/kept_statement.hpp"
#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"

namespace tarnel::store::folders {
namespace {

// The user is matched in the join and not in WHERE, so folders that are not this user's default
// still come back, with 0 in the last column. Since :u is the first placeholder, every parameter
// list passed to select starts with the user id.
const std::string k_select =
    "SELECT f.id, f.parent_id, f.title, f.description, f.custom_fields, f.created_by, f.created_at, f.updated_at, "
    "CASE WHEN d.folder_id IS NULL THEN 0 ELSE 1 END FROM folders f "
    "LEFT JOIN user_default_folders d ON d.folder_id = f.id AND d.user_id = :u ";

std::vector<FolderRow> select(soci::session& sql, const std::string& where, const std::vector<long long>& params) {
    std::vector<FolderRow> out;
    FolderRow row;
    // Nullable columns are fetched into boost::optional, because SOCI throws when a NULL arrives
    // in a plain value. The row callback then copies them into the reused row, overwriting what
    // the previous folder left there.
    boost::optional<long long> parent, created_by;
    boost::optional<std::string> description, custom_fields;
    int is_default = 0;
    for_each_row(
        sql, k_select + where, params,
        [&](soci::statement& st) {
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(parent));
            st.exchange(soci::into(row.title));
            st.exchange(soci::into(description));
            st.exchange(soci::into(custom_fields));
            st.exchange(soci::into(created_by));
            st.exchange(soci::into(row.created_at));
            st.exchange(soci::into(row.updated_at));
            st.exchange(soci::into(is_default));
        },
        [&] {
            row.parent_id = from_db(parent);
            row.created_by = from_db(created_by);
            row.description = from_db(description);
            row.custom_fields = from_db(custom_fields);
            row.is_default = is_default != 0;
            out.push_back(row);
        });
    return out;
}

}  // namespace

std::vector<FolderRow> all_visible(soci::session& sql, long long user_id) {
    return select(sql, "WHERE f.deleted_at IS NULL ORDER BY f.title, f.id", {user_id});
}

std::optional<FolderRow> find_visible(soci::session& sql, long long id, long long user_id) {
    auto rows = select(sql, "WHERE f.id = :id AND f.deleted_at IS NULL", {user_id, id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

long long insert(soci::session& sql, const FolderRow& folder, const std::string& now) {
    // The converted values are named locals because soci::use keeps a reference to them until the
    // statement has run.
    auto parent = to_db(folder.parent_id);
    auto description = to_db(folder.description);
    auto custom_fields = to_db(folder.custom_fields);
    auto created_by = to_db(folder.created_by);
    long long id = 0;
    sql << "INSERT INTO folders (parent_id, title, description, custom_fields, created_by, created_at, updated_at) "
           "VALUES (:p, :t, :d, :c, :b, :now, :now2) RETURNING id",
        soci::use(parent), soci::use(folder.title), soci::use(description), soci::use(custom_fields),
        soci::use(created_by), soci::use(now), soci::use(now), soci::into(id);
    return id;
}

// All four fields are overwritten, so the caller passes the complete row and not just the changes.
// The UPDATE takes any parent_id, so a move is to be checked with is_self_or_ancestor beforehand.
void update(soci::session& sql, const FolderRow& folder, const std::string& now) {
    auto parent = to_db(folder.parent_id);
    auto description = to_db(folder.description);
    auto custom_fields = to_db(folder.custom_fields);
    sql << "UPDATE folders SET parent_id = :p, title = :t, description = :d, custom_fields = :c, updated_at = :now "
           "WHERE id = :id",
        soci::use(parent), soci::use(folder.title), soci::use(description), soci::use(custom_fields), soci::use(now),
        soci::use(folder.id);
}

void touch(soci::session& sql, long long id, const std::string& now) {
    sql << "UPDATE folders SET updated_at = :now WHERE id = :id", soci::use(now), soci::use(id);
}

// The conflict on user_id replaces the earlier choice, which leaves one default folder per user.
void set_default(soci::session& sql, long long user_id, long long folder_id) {
    sql << "INSERT INTO user_default_folders (user_id, folder_id) VALUES (:u, :f) "
           "ON CONFLICT (user_id) DO UPDATE SET folder_id = excluded.folder_id",
        soci::use(user_id), soci::use(folder_id);
}

// Matching folder_id as well means that clearing folder 5 does nothing when the user's default has
// since become folder 8.
void clear_default(soci::session& sql, long long user_id, long long folder_id) {
    sql << "DELETE FROM user_default_folders WHERE user_id = :u AND folder_id = :f", soci::use(user_id),
        soci::use(folder_id);
}

namespace {

// Checked before nearly every change inside a folder.
struct LiveFolder : KeptQuery {
    static constexpr const char* text = "SELECT id FROM folders WHERE id = :id AND deleted_at IS NULL";
    // found only gives the selected column a place to go. It keeps its old value when no row
    // comes, so the answer is what run() returns.
    long long id = 0, found = 0;

    void bind(soci::statement& st) {
        st.exchange(soci::use(id));
        st.exchange(soci::into(found));
    }
};

}  // namespace

bool is_live(soci::session& sql, long long id) {
    auto& q = kept<LiveFolder>(sql);
    q.id = id;
    return q.run();
}

// A root folder and an id without a row both answer nullopt.
std::optional<long long> parent_of(soci::session& sql, long long id) {
    boost::optional<long long> parent;
    sql << "SELECT parent_id FROM folders WHERE id = :id", soci::use(id), soci::into(parent);
    if (!sql.got_data()) return std::nullopt;
    return from_db(parent);
}

void make_root(soci::session& sql, long long id, const std::string& now) {
    sql << "UPDATE folders SET parent_id = NULL, updated_at = :now WHERE id = :id", soci::use(now), soci::use(id);
}

// With folder 1 above 2 above 3, asking for folder 1 and candidate 3 visits 3, 2, 1 and answers
// true; folder 3 and candidate 1 visits 1, finds no parent and answers false. Each level costs one
// query.
bool is_self_or_ancestor(soci::session& sql, long long folder_id, long long candidate) {
    // Walks up from the candidate; the depth bound guards against a cycle already stored.
    std::optional<long long> current = candidate;
    for (int depth = 0; current && depth < 10000; ++depth) {
        if (*current == folder_id) return true;
        boost::optional<long long> parent;
        long long at = *current;
        sql << "SELECT parent_id FROM folders WHERE id = :id", soci::use(at), soci::into(parent);
        if (!sql.got_data()) return false;
        current = from_db(parent);
    }
    // Past the root current is empty, giving false. It still holds an id only when the depth bound
    // ended the walk, and then the answer is true, so a cycle counts as an ancestor.
    return current.has_value();
}

// UNION drops ids already found, which ends the recursion on a cycle where UNION ALL would go on.
// An unknown id gives an empty list.
std::vector<long long> subtree(soci::session& sql, long long id) {
    return select_ids(sql,
                      "WITH RECURSIVE sub(id) AS (SELECT id FROM folders WHERE id = :id "
                      "UNION SELECT f.id FROM folders f JOIN sub ON f.parent_id = sub.id) SELECT id FROM sub",
                      {id});
}

}  // namespace tarnel::store::folders
