/*
 * Keeps a user's recipes and queues them for printing. Each public method opens one read or
 * transaction on m_db and works through the helpers below: own_recipe settles access where an id
 * is given, checked_task_ids filters what gets saved, and view turns the stored row into what
 * callers receive. Creating and updating read the recipe back after writing, so the answer
 * reflects the database and not the input.
 */
#include "services/recipe_service.hpp"

#include <set>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "print/print_queue.hpp"
#include "services/print_payloads.hpp"
#include "store/folder_item_repo.hpp"
#include "store/task_repo.hpp"

namespace tarnel::services {
namespace {

// Another user's recipe gets the same not_found as a missing id, so the answer does not reveal
// that it exists.
store::RecipeRow own_recipe(soci::session& sql, const CurrentUser& user, long long id) {
    auto recipe = store::recipes::find(sql, id);
    if (!recipe || recipe->user_id != user.id) fail(ErrorKind::not_found, "recipes.not_found");
    return *recipe;
}

// Live tasks only; a repeated id keeps its first place.
std::vector<long long> checked_task_ids(soci::session& sql, const std::vector<long long>& ids) {
    std::vector<long long> out;
    std::set<long long> seen;
    for (auto id : ids) {
        if (!seen.insert(id).second) continue;
        out.push_back(id);
    }
    // Duplicates must be gone before this count: ids 5, 5, 9 become 5, 9 and need two rows back.
    // One id that is not visible refuses the whole set.
    if (store::tasks::visible_by_ids(sql, out).size() != out.size()) {
        fail(ErrorKind::unprocessable, "recipes.task_not_found");
    }
    return out;
}

RecipeView view(soci::session& sql, const store::RecipeRow& recipe) {
    RecipeView out{recipe, {}};
    auto ids = store::recipes::task_ids(sql, recipe.id);
    auto rows = store::tasks::visible_by_ids(sql, ids);
    // Walks the ids, not the rows, so the saved order holds whatever order the query answers in.
    // An id without a row is skipped here but not deleted from the recipe.
    for (auto id : ids) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const store::TaskRow& t) { return t.id == id; });
        if (it == rows.end()) continue;
        RecipeTask task{*it, std::nullopt, std::nullopt, std::nullopt};
        // A task in a list is located through its list's folder entry; only a task outside any
        // list is looked up under its own id.
        if (it->task_list_id) {
            task.task_list = store::task_lists::find_visible(sql, *it->task_list_id);
            task.task_list_folder_item = store::folder_items::placement(sql, "task_list", *it->task_list_id);
        } else {
            task.folder_item = store::folder_items::placement(sql, "task", id);
        }
        out.tasks.push_back(std::move(task));
    }
    return out;
}

std::string clean_title(const std::string& title) {
    if (title.size() > 500) fail(ErrorKind::bad_request, "Field 'title' is longer than 500 characters");
    return title;
}

}  // namespace

RecipeService::RecipeService(store::Database& db) : m_db(db) {}

std::vector<RecipeView> RecipeService::list(const CurrentUser& user) {
    return m_db.read([&](soci::session& sql) {
        std::vector<RecipeView> out;
        for (const auto& recipe : store::recipes::of_user(sql, user.id)) out.push_back(view(sql, recipe));
        return out;
    });
}

RecipeView RecipeService::create(const CurrentUser& user, const std::string& title,
                                 const std::vector<long long>& task_ids) {
    // Checked before the transaction opens, so too long a title costs no database work.
    auto name = clean_title(title);
    return m_db.transaction([&](soci::session& sql) {
        auto ids = checked_task_ids(sql, task_ids);
        auto stamp = now_iso();
        auto id = store::recipes::insert(sql, user.id, name, stamp);
        store::recipes::set_tasks(sql, id, ids);
        return view(sql, *store::recipes::find(sql, id));
    });
}

RecipeView RecipeService::update(const CurrentUser& user, long long id, const std::optional<std::string>& title,
                                 const std::optional<std::vector<long long>>& task_ids) {
    return m_db.transaction([&](soci::session& sql) {
        auto recipe = own_recipe(sql, user, id);
        auto stamp = now_iso();
        // An absent field leaves that part as it was, while an empty task list still counts as
        // given and is passed to set_tasks.
        if (title) store::recipes::rename(sql, id, clean_title(*title), stamp);
        if (task_ids) store::recipes::set_tasks(sql, id, checked_task_ids(sql, *task_ids));
        return view(sql, *store::recipes::find(sql, id));
    });
}

void RecipeService::remove(const CurrentUser& user, long long id) {
    m_db.transaction([&](soci::session& sql) {
        // Called only for its check: it fails before anything is removed.
        own_recipe(sql, user, id);
        store::recipes::remove(sql, id);
    });
}

long long RecipeService::print(const CurrentUser& user, long long id, const std::string& recipe_url) {
    return m_db.transaction([&](soci::session& sql) {
        auto recipe = view(sql, own_recipe(sql, user, id));
        return print::enqueue(sql, user.id, "recipe", recipe_print_payload(recipe, recipe_url, user.id));
    });
}

long long RecipeService::print_test(const CurrentUser& user) {
    return m_db.transaction(
        [&](soci::session& sql) { return print::enqueue(sql, user.id, "test", test_print_payload(user.id)); });
}

}  // namespace tarnel::services
