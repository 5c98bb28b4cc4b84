#pragma once
// Saved checklists: each user's own, with their tasks in saved order.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"

namespace tarnel::store {

struct RecipeRow {
    long long id = 0;
    long long user_id = 0;
    std::string title;
    std::string created_at;
    std::string updated_at;
};

namespace recipes {
long long insert(soci::session& sql, long long user_id, const std::string& title, const std::string& now);
std::optional<RecipeRow> find(soci::session& sql, long long id);
// Newest first.
std::vector<RecipeRow> of_user(soci::session& sql, long long user_id);
void rename(soci::session& sql, long long id, const std::string& title, const std::string& now);
// Replaces the recipe's tasks with `task_ids` in this order.
void set_tasks(soci::session& sql, long long id, const std::vector<long long>& task_ids);
std::vector<long long> task_ids(soci::session& sql, long long id);
void remove(soci::session& sql, long long id);
}  // namespace recipes

}  // namespace tarnel::store
