/*
 * Declares the service through which tasks and task lists are created, changed, moved and read,
 * taking plain input structs and answering with stored rows, bundled where one row is not enough.
 * Calls that create records take the acting user, while the others work from ids and input alone.
 */
#pragma once
// Tasks and task lists: creation in every body shape, changes, moves, order and conversion.

#include <optional>
#include <string>
#include <vector>

#include "core/current_user.hpp"
#include "services/limits_service.hpp"
#include "services/workspace_input.hpp"
#include "store/database.hpp"
#include "store/task_repo.hpp"

namespace tarnel::services {

struct TaskListWithTasks {
    store::TaskListRow list;
    std::vector<store::TaskRow> tasks;
};

// The optionals are independent of each other, so a task can be answered without a folder
// placement, without a list, or with a list that has no placement.
struct TaskDetail {
    store::TaskRow task;
    std::optional<store::Placement> folder_item;
    std::optional<store::TaskListRow> task_list;
    std::optional<store::Placement> task_list_folder_item;
    std::vector<store::TaskTimeEntryRow> time_entries;
};

// Several tasks created at once, in a new list when `task_list_title` is not blank.
struct TaskBatch {
    std::vector<TaskInput> tasks;
    std::optional<std::string> task_list_title;
};

struct CreatedTasks {
    std::vector<store::TaskRow> tasks;
    std::optional<TaskListWithTasks> task_list;
};

class TaskService {
public:
    // Both arguments are kept as references, so they must outlive the service.
    TaskService(store::Database& db, LimitsService& limits);

    // Every visible task of the workspace, visited in id order.
    void each(const std::function<void(const store::TaskWithPlace&)>& visit);
    TaskDetail detail(long long id);
    store::TaskRow create_in_folder(const CurrentUser& user, long long folder_id, const TaskInput& input);
    CreatedTasks create_batch_in_folder(const CurrentUser& user, long long folder_id, const TaskBatch& batch);
    // A `due_date` of nullopt was left out, while an engaged one holding nullopt was sent as null,
    // so has_value() alone cannot tell null from a date.
    store::TaskRow update(long long id, const TaskInput& input);
    void trash(long long id);
    TaskListWithTasks convert_to_list(const CurrentUser& user, long long id);
    // MoveTarget can carry both ids, either one or neither; its type rules out no combination.
    store::TaskRow move(long long id, const MoveTarget& target);

    TaskListWithTasks list(long long id);
    TaskListWithTasks create_list(const CurrentUser& user, long long folder_id, const TaskListInput& input);
    TaskListWithTasks update_list(long long id, const TaskListInput& input);
    void trash_list(long long id);
    std::vector<store::TaskRow> add_to_list(const CurrentUser& user, long long list_id,
                                            const std::vector<std::string>& titles);
    void reorder_list(long long list_id, const std::vector<long long>& task_ids);
    TaskListWithTasks move_list(long long id, long long folder_id);

private:
    store::Database& m_db;
    LimitsService& m_limits;
};

}  // namespace tarnel::services
