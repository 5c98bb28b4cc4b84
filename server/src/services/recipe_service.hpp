#pragma once
// Recipes (each user's saved checklists of tasks) and the prints that do not go through a share:
// a recipe, and the printer test page.

#include <optional>
#include <string>
#include <vector>

#include "core/current_user.hpp"
#include "store/database.hpp"
#include "store/recipe_repo.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::services {

struct RecipeTask {
    store::TaskRow task;
    std::optional<store::Placement> folder_item;  // a task placed directly in a folder
    std::optional<store::TaskListRow> task_list;
    std::optional<store::Placement> task_list_folder_item;
};

struct RecipeView {
    store::RecipeRow recipe;
    std::vector<RecipeTask> tasks;  // saved order; trashed tasks left out
};

class RecipeService {
public:
    explicit RecipeService(store::Database& db);

    std::vector<RecipeView> list(const CurrentUser& user);
    RecipeView create(const CurrentUser& user, const std::string& title, const std::vector<long long>& task_ids);
    RecipeView update(const CurrentUser& user, long long id, const std::optional<std::string>& title,
                      const std::optional<std::vector<long long>>& task_ids);
    void remove(const CurrentUser& user, long long id);

    // Print jobs on the user's own printer; answer the job id.
    long long print(const CurrentUser& user, long long id, const std::string& recipe_url);
    long long print_test(const CurrentUser& user);

private:
    store::Database& m_db;
};

}  // namespace tarnel::services
