/*
 * Creates, edits, moves, orders and trashes tasks and the lists that group them. A task has one of
 * two homes: a list, where task_list_id and position place it, or a folder, where a folder entry
 * does; creating and moving keep a task to one of them. Writing methods do their work in a single
 * transaction: they check that the named items are visible, check the creation limit where tasks
 * are added, then write. New tasks and edits share the same field rules in apply.
 */
#include "services/task_service.hpp"

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "services/folder_service.hpp"
#include "services/ordering.hpp"
#include "store/folder_item_repo.hpp"
#include "store/trash_repo.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {
namespace {

// Null and empty text both mean no date, so either one clears the field. `field` serves only to
// name the culprit in the message.
std::optional<std::string> checked_date(const std::optional<std::string>& value, const char* field) {
    if (!value || value->empty()) return std::nullopt;
    if (!is_iso_date(*value)) fail(ErrorKind::bad_request, std::string("Field '") + field + "' must be a date (YYYY-MM-DD)");
    return value;
}

// Applies the fields present in `input` to `task`, checking what they name.
void apply(soci::session& sql, store::TaskRow& task, const TaskInput& input, const std::string& now) {
    if (input.title) task.title = *input.title;
    if (input.description) task.description = *input.description;
    // Two levels of optional are at work in fields like this one: the outer says whether the field
    // was sent, the inner whether it has a value. An absent date keeps the task's own, a null one
    // clears it.
    if (input.planned_date) task.planned_date = checked_date(*input.planned_date, "planned_date");
    if (input.due_date) task.due_date = checked_date(*input.due_date, "due_date");
    if (input.estimated_minutes) {
        // A null estimate is stored as 0.
        auto minutes = input.estimated_minutes->value_or(0);
        if (minutes < 0) fail(ErrorKind::bad_request, "Field 'estimated_minutes' must be 0 or more");
        task.estimated_minutes = minutes;
    }
    if (input.assigned_to) {
        // Name and email go with assigned_to, so they are dropped first; otherwise unassigning
        // would leave the former assignee's details on the row.
        task.assignee_name.reset();
        task.assignee_email.reset();
        if (auto user_id = *input.assigned_to) {
            auto user = store::users::find_by_id(sql, *user_id);
            if (!user) fail(ErrorKind::unprocessable, "task.unknown_assignee");
            task.assignee_name = user->name;
            task.assignee_email = user->email;
        }
        task.assigned_to = *input.assigned_to;
    }
    if (input.priority_id) task.priority_id = *input.priority_id;
    if (input.tags) task.tags = *input.tags;
    if (input.custom_fields) task.custom_fields = *input.custom_fields;
    if (input.completed) {
        // Compares with the old flag, so it has to run before the flag is overwritten below.
        // Completing a finished task again keeps its first completion time; reopening clears it,
        // and the next completion gets a new one.
        if (*input.completed && !task.completed) task.completed_at = now;
        if (!*input.completed) task.completed_at.reset();
        task.completed = *input.completed;
    }
}

store::TaskRow find_task(soci::session& sql, long long id) {
    auto task = store::tasks::find_visible(sql, id);
    if (!task) fail(ErrorKind::not_found, "request.not_found");
    return *task;
}

// `kind` tells how the list was named: not_found when it is the subject of the request,
// unprocessable when it is only a target, as in move. The message follows the same choice.
store::TaskListRow find_list(soci::session& sql, long long id, ErrorKind kind) {
    auto list = store::task_lists::find_visible(sql, id);
    if (!list) fail(kind, kind == ErrorKind::not_found ? "request.not_found" : "task_list.unknown");
    return *list;
}

TaskListWithTasks with_tasks(soci::session& sql, store::TaskListRow list) {
    auto tasks = store::tasks::visible_in_lists(sql, {list.id});
    return TaskListWithTasks{std::move(list), std::move(tasks)};
}

// The folder a list sits in.
long long folder_of_list(soci::session& sql, long long list_id) {
    // A list can be visible and still have no folder entry; callers then get a refusal instead of
    // an empty placement.
    auto placement = store::folder_items::placement(sql, "task_list", list_id);
    if (!placement) fail(ErrorKind::unprocessable, "task_list.unknown");
    return placement->folder_id;
}

store::TaskRow insert_task(soci::session& sql, const TaskInput& input, std::optional<long long> list_id,
                           long long position, long long author, const std::string& now) {
    store::TaskRow row;
    // Starts from an empty row, so fields absent from the input keep the defaults of TaskRow. The
    // folder entry is left to the caller, which must add one when list_id is empty.
    apply(sql, row, input, now);
    row.task_list_id = list_id;
    row.position = position;
    // A new task is exactly what was written: it has no time tracked yet, and its assignee
    // was read when it was checked.
    row.id = store::tasks::insert(sql, row, author, now);
    // Set by hand because the row is returned without being read back.
    row.created_at = now;
    row.updated_at = now;
    return row;
}

}  // namespace

TaskService::TaskService(store::Database& db, LimitsService& limits) : m_db(db), m_limits(limits) {}

void TaskService::each(const std::function<void(const store::TaskWithPlace&)>& visit) {
    // `visit` is called while the read is still open, so slow work in it keeps the read open
    // longer.
    m_db.read([&](soci::session& sql) { store::tasks::each_visible_with_place(sql, visit); });
}

TaskDetail TaskService::detail(long long id) {
    return m_db.read([&](soci::session& sql) {
        TaskDetail out;
        out.task = find_task(sql, id);
        // Fills either the list and its place or the task's own folder entry; the other fields
        // stay empty.
        if (out.task.task_list_id) {
            out.task_list = store::task_lists::find_visible(sql, *out.task.task_list_id);
            out.task_list_folder_item = store::folder_items::placement(sql, "task_list", *out.task.task_list_id);
        } else {
            out.folder_item = store::folder_items::placement(sql, "task", id);
        }
        out.time_entries = store::tasks::time_entries(sql, id);
        return out;
    });
}

store::TaskRow TaskService::create_in_folder(const CurrentUser& user, long long folder_id, const TaskInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        require_live_folder(sql, folder_id, ErrorKind::not_found);
        m_limits.check_can_create(sql, user.id, CountedResource::tasks);
        auto now = now_iso();
        // Position 0 is a filler outside a list: the folder entry made next gives the task its
        // place. Both writes share the transaction, so a task without a home is not left behind if
        // the second fails.
        auto task = insert_task(sql, input, std::nullopt, 0, user.id, now);
        store::folder_items::place_at_end(sql, folder_id, "task", task.id, now);
        return task;
    });
}

CreatedTasks TaskService::create_batch_in_folder(const CurrentUser& user, long long folder_id, const TaskBatch& batch) {
    if (batch.tasks.empty()) fail(ErrorKind::bad_request, "task.no_titles");
    return m_db.transaction([&](soci::session& sql) {
        require_live_folder(sql, folder_id, ErrorKind::not_found);
        // Asks for room for the whole batch at once, before the first insert, so a batch that does
        // not fit is refused as a whole.
        m_limits.check_can_create(sql, user.id, CountedResource::tasks, static_cast<long long>(batch.tasks.size()));
        auto now = now_iso();
        CreatedTasks out;
        std::optional<long long> list_id;
        // A missing or blank title means no list: the tasks then go straight into the folder.
        auto list_title = json::trim(batch.task_list_title.value_or(""));
        if (!list_title.empty()) {
            store::TaskListRow list;
            list.title = list_title;
            list_id = store::task_lists::insert(sql, list, user.id, now);
            store::folder_items::place_at_end(sql, folder_id, "task_list", *list_id, now);
        }
        long long position = 0;
        for (const auto& input : batch.tasks) {
            // With a list, three tasks get positions 0, 1 and 2 and no folder entries of their
            // own, as the list has the entry. Without one, all three get position 0 and are placed
            // in the folder one after another, in batch order.
            auto task = insert_task(sql, input, list_id, list_id ? position++ : 0, user.id, now);
            if (!list_id) store::folder_items::place_at_end(sql, folder_id, "task", task.id, now);
            out.tasks.push_back(std::move(task));
        }
        // Read after the loop, so that the list comes back with the tasks just added.
        if (list_id) out.task_list = with_tasks(sql, *store::task_lists::find_visible(sql, *list_id));
        return out;
    });
}

store::TaskRow TaskService::update(long long id, const TaskInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        auto task = find_task(sql, id);
        auto now = now_iso();
        // Works on the full stored row, so the update below writes absent fields back with the
        // values they had.
        apply(sql, task, input, now);
        store::tasks::update(sql, task, now);
        // Reread so that the caller gets the row as stored, not the edited copy.
        return find_task(sql, id);
    });
}

void TaskService::trash(long long id) {
    m_db.transaction([&](soci::session& sql) {
        // Called for its check: an id that is missing or already trashed ends in not_found here.
        find_task(sql, id);
        store::trash::trash_task(sql, id, now_iso());
    });
}

TaskListWithTasks TaskService::convert_to_list(const CurrentUser& user, long long id) {
    return m_db.transaction([&](soci::session& sql) {
        auto task = find_task(sql, id);
        auto placement = store::folder_items::placement(sql, "task", id);
        // Only a task placed directly in a folder can be converted, because the new list takes
        // over its folder entry.
        if (task.task_list_id || !placement) fail(ErrorKind::unprocessable, "task.already_in_list");
        auto now = now_iso();
        store::TaskListRow list;
        list.title = task.title;
        list.description = task.description;
        auto list_id = store::task_lists::insert(sql, list, user.id, now);
        // The existing entry is pointed at the list instead of being removed and added at the end,
        // so the list appears where the task was.
        store::folder_items::retarget(sql, placement->entry_id, "task_list", list_id);
        // The task itself is kept and becomes the first item of the list, at position 0, so the
        // list has the task's title and contains it too.
        store::tasks::put_in_list(sql, id, list_id, 0, now);
        return with_tasks(sql, *store::task_lists::find_visible(sql, list_id));
    });
}

store::TaskRow TaskService::move(long long id, const MoveTarget& target) {
    return m_db.transaction([&](soci::session& sql) {
        auto task = find_task(sql, id);
        auto now = now_iso();
        if (target.task_list_id) {
            find_list(sql, *target.task_list_id, ErrorKind::unprocessable);
            auto list_folder = folder_of_list(sql, *target.task_list_id);
            // The list decides the folder; folder_id may only confirm it. For a list in folder 3,
            // an absent folder_id or 3 passes, and 4 is refused.
            if (target.folder_id && *target.folder_id != list_folder) {
                fail(ErrorKind::unprocessable, "task.list_in_other_folder");
            }
            require_live_folder(sql, list_folder, ErrorKind::unprocessable);
            // A move to the list the task is already in writes nothing, so the task keeps its
            // position. A task outside any list differs from the target here and goes on.
            if (task.task_list_id != target.task_list_id) {
                // The task's own folder entry has to go, or it would show both in the folder and
                // in the list.
                store::folder_items::remove(sql, "task", id);
                store::tasks::put_in_list(sql, id, target.task_list_id,
                                          store::tasks::next_position_in_list(sql, *target.task_list_id), now);
            }
        } else {
            if (!target.folder_id) fail(ErrorKind::bad_request, "Field 'folder_id' is required");
            require_live_folder(sql, *target.folder_id, ErrorKind::unprocessable);
            // Leaves the list first, if there was one; the folder entry then becomes the task's
            // only place, even when the list was in the same folder.
            store::tasks::put_in_list(sql, id, std::nullopt, 0, now);
            store::folder_items::place_at_end(sql, *target.folder_id, "task", id, now);
        }
        return find_task(sql, id);
    });
}

TaskListWithTasks TaskService::list(long long id) {
    return m_db.read([&](soci::session& sql) { return with_tasks(sql, find_list(sql, id, ErrorKind::not_found)); });
}

TaskListWithTasks TaskService::create_list(const CurrentUser& user, long long folder_id, const TaskListInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        require_live_folder(sql, folder_id, ErrorKind::not_found);
        auto now = now_iso();
        store::TaskListRow list;
        // A missing title is accepted and stored as empty text.
        list.title = input.title.value_or("");
        if (input.description) list.description = *input.description;
        auto id = store::task_lists::insert(sql, list, user.id, now);
        store::folder_items::place_at_end(sql, folder_id, "task_list", id, now);
        return with_tasks(sql, *store::task_lists::find_visible(sql, id));
    });
}

TaskListWithTasks TaskService::update_list(long long id, const TaskListInput& input) {
    return m_db.transaction([&](soci::session& sql) {
        auto list = find_list(sql, id, ErrorKind::not_found);
        if (input.title) list.title = *input.title;
        if (input.description) list.description = *input.description;
        store::task_lists::update(sql, list, now_iso());
        // Read again after the write, so the answer carries the stored list together with its
        // visible tasks.
        return with_tasks(sql, find_list(sql, id, ErrorKind::not_found));
    });
}

void TaskService::trash_list(long long id) {
    m_db.transaction([&](soci::session& sql) {
        find_list(sql, id, ErrorKind::not_found);
        store::trash::trash_task_list(sql, id, now_iso());
    });
}

std::vector<store::TaskRow> TaskService::add_to_list(const CurrentUser& user, long long list_id,
                                                     const std::vector<std::string>& titles) {
    if (titles.empty()) fail(ErrorKind::bad_request, "task.no_titles");
    return m_db.transaction([&](soci::session& sql) {
        find_list(sql, list_id, ErrorKind::not_found);
        m_limits.check_can_create(sql, user.id, CountedResource::tasks, static_cast<long long>(titles.size()));
        auto now = now_iso();
        // Read once and counted up locally: if the next free position is 4, two titles get 4 and
        // 5. New tasks follow those already there, in the order given.
        auto position = store::tasks::next_position_in_list(sql, list_id);
        std::vector<store::TaskRow> out;
        for (const auto& title : titles) {
            TaskInput input;
            input.title = title;
            out.push_back(insert_task(sql, input, list_id, position++, user.id, now));
        }
        // Adding tasks does not write the list's own row, so its change time is updated
        // separately.
        store::task_lists::touch(sql, list_id, now);
        return out;
    });
}

void TaskService::reorder_list(long long list_id, const std::vector<long long>& task_ids) {
    m_db.transaction([&](soci::session& sql) {
        find_list(sql, list_id, ErrorKind::not_found);
        std::vector<Positioned> current;
        // Only this list's tasks are offered to reorder_subset, together with the ids in their
        // wanted order. They are read in the transaction that writes the new positions.
        for (const auto& [id, position] : store::tasks::list_positions(sql, list_id)) current.push_back({id, position});
        store::tasks::set_positions(sql, reorder_subset(current, task_ids));
        store::task_lists::touch(sql, list_id, now_iso());
    });
}

TaskListWithTasks TaskService::move_list(long long id, long long folder_id) {
    return m_db.transaction([&](soci::session& sql) {
        auto list = find_list(sql, id, ErrorKind::not_found);
        require_live_folder(sql, folder_id, ErrorKind::unprocessable);
        auto now = now_iso();
        // Only the list's folder entry changes: its tasks are tied to the list by task_list_id and
        // move along without being written.
        store::folder_items::place_at_end(sql, folder_id, "task_list", id, now);
        store::task_lists::touch(sql, id, now);
        return with_tasks(sql, find_list(sql, id, ErrorKind::not_found));
    });
}

}  // namespace tarnel::services
