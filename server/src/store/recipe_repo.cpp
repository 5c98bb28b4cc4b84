/*
 * Stores recipes and the ordered task ids that belong to them. The recipe row and its entries in
 * recipe_tasks are written separately: insert creates a recipe without tasks, set_tasks fills the
 * list and task_ids reads it back in the same order. Ownership is not checked here; apart from
 * of_user, the reads and changes go by recipe id alone.
 */
#include "store/recipe_repo.hpp"

namespace tarnel::store::recipes {
namespace {
// find and of_user bind their targets by position, so a change to this column order must be made
// in both.
const std::string k_columns = "SELECT id, user_id, title, created_at, updated_at FROM recipes ";
}

long long insert(soci::session& sql, long long user_id, const std::string& title, const std::string& now) {
    long long id = 0;
    sql << "INSERT INTO recipes (user_id, title, created_at, updated_at) VALUES (:u, :t, :now, :now2) RETURNING id",
        soci::use(user_id), soci::use(title), soci::use(now), soci::use(now), soci::into(id);
    return id;
}

std::optional<RecipeRow> find(soci::session& sql, long long id) {
    RecipeRow row;
    sql << k_columns + "WHERE id = :id", soci::use(id), soci::into(row.id), soci::into(row.user_id),
        soci::into(row.title), soci::into(row.created_at), soci::into(row.updated_at);
    if (!sql.got_data()) return std::nullopt;
    return row;
}

std::vector<RecipeRow> of_user(soci::session& sql, long long user_id) {
    std::vector<RecipeRow> out;
    RecipeRow row;
    // The id breaks ties between recipes created at the same recorded time.
    soci::statement st = (sql.prepare << k_columns + "WHERE user_id = :u ORDER BY created_at DESC, id DESC",
                          soci::use(user_id), soci::into(row.id), soci::into(row.user_id), soci::into(row.title),
                          soci::into(row.created_at), soci::into(row.updated_at));
    // Runs the query without fetching, so the first row is delivered by the first fetch() and none
    // is skipped.
    st.execute();
    while (st.fetch()) out.push_back(row);
    return out;
}

void rename(soci::session& sql, long long id, const std::string& title, const std::string& now) {
    sql << "UPDATE recipes SET title = :t, updated_at = :now WHERE id = :id", soci::use(title), soci::use(now),
        soci::use(id);
}

void set_tasks(soci::session& sql, long long id, const std::vector<long long>& task_ids) {
    // Old entries go first; an empty `task_ids` therefore clears the list. The delete and the
    // inserts are atomic only within a transaction the caller has open.
    sql << "DELETE FROM recipe_tasks WHERE recipe_id = :id", soci::use(id);
    // Positions count from 0: ids 7, 3, 9 are stored at 0, 1, 2, and task_ids returns them in that
    // order.
    long long position = 0;
    for (auto task_id : task_ids) {
        sql << "INSERT INTO recipe_tasks (recipe_id, task_id, position) VALUES (:r, :t, :p)", soci::use(id),
            soci::use(task_id), soci::use(position);
        ++position;
    }
}

std::vector<long long> task_ids(soci::session& sql, long long id) {
    std::vector<long long> out;
    long long task_id = 0;
    soci::statement st = (sql.prepare << "SELECT task_id FROM recipe_tasks WHERE recipe_id = :id ORDER BY position",
                          soci::use(id), soci::into(task_id));
    st.execute();
    while (st.fetch()) out.push_back(task_id);
    return out;
}

void remove(soci::session& sql, long long id) {
    // Entries go before the recipe, so none is left pointing at a recipe that is gone.
    sql << "DELETE FROM recipe_tasks WHERE recipe_id = :id", soci::use(id);
    sql << "DELETE FROM recipes WHERE id = :id", soci::use(id);
}

}  // namespace tarnel::store::recipes
