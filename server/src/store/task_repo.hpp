#pragma once
// Tasks and task lists. A task sits either directly in a folder (a folder_items entry) or in a
// task list (task_list_id + position).

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/database.hpp"
#include "store/workspace_rows.hpp"

namespace tarnel::store {

struct TaskWithPlace {
    TaskRow task;
    std::optional<long long> folder_id;
    std::optional<std::string> folder_title;
    std::optional<std::string> task_list_title;
};

// A recorded work session on a task, with its author's name (else e-mail; empty when gone).
struct TaskTimeEntryRow {
    long long id = 0;
    std::optional<long long> user_id;
    std::string user_name;
    std::string start_time;
    std::string end_time;
    long long duration = 0;
    std::optional<std::string> description;
};

namespace tasks {
std::optional<TaskRow> find_visible(soci::session& sql, long long id);
// The list of any task, trashed or not.
std::optional<long long> list_of(soci::session& sql, long long id);
std::vector<TaskRow> visible_by_ids(soci::session& sql, const std::vector<long long>& ids);
// Live tasks of the lists, by list then position.
std::vector<TaskRow> visible_in_lists(soci::session& sql, const std::vector<long long>& list_ids);
// Live tasks placed directly in the folder (any order), and live tasks of its live lists (by list,
// then position): a folder's listing, without sending its ids back to the database.
std::vector<TaskRow> visible_in_folder(soci::session& sql, long long folder_id);
std::vector<TaskRow> visible_in_lists_of_folder(soci::session& sql, long long folder_id);
// Visits every live task with the folder holding it (directly or through its list), by id;
// rows are handed over as they are read, so a large workspace is never held at once.
void each_visible_with_place(soci::session& sql, const std::function<void(const TaskWithPlace&)>& visit);
long long insert(soci::session& sql, const TaskRow& task, std::optional<long long> created_by, const std::string& now);
// Writes the editable fields (title .. custom_fields).
void update(soci::session& sql, const TaskRow& task, const std::string& now);
void put_in_list(soci::session& sql, long long task_id, std::optional<long long> list_id, long long position,
                 const std::string& now);
long long next_position_in_list(soci::session& sql, long long list_id);
// Live tasks of the list as (id, position), in order.
std::vector<std::pair<long long, long long>> list_positions(soci::session& sql, long long list_id);
void set_positions(soci::session& sql, const std::vector<std::pair<long long, long long>>& id_positions);
// Newest first.
std::vector<TaskTimeEntryRow> time_entries(soci::session& sql, long long task_id);
}  // namespace tasks

namespace task_lists {
std::optional<TaskListRow> find_visible(soci::session& sql, long long id);
std::vector<TaskListRow> visible_by_ids(soci::session& sql, const std::vector<long long>& ids);
long long insert(soci::session& sql, const TaskListRow& list, std::optional<long long> created_by,
                 const std::string& now);
void update(soci::session& sql, const TaskListRow& list, const std::string& now);
void touch(soci::session& sql, long long id, const std::string& now);
}  // namespace task_lists

}  // namespace tarnel::store
