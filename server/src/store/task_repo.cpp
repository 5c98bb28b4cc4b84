#include "store/task_repo.hpp"

#include "store/kept_statement.hpp"
#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"
#include "store/sqlite_rows.hpp"

namespace tarnel::store {
namespace {

const std::string k_task_columns =
    "t.id, t.task_list_id, t.position, t.title, t.description, t.completed, t.completed_at, t.planned_date, "
    "t.due_date, t.estimated_minutes, t.assigned_to, t.priority_id, t.tags, t.custom_fields, t.created_at, "
    "t.updated_at, u.name, u.email, "
    "(SELECT CAST(COALESCE(SUM(e.duration), 0) AS BIGINT) FROM time_entries e "
    "WHERE e.trackable_type = 'task' AND e.trackable_id = t.id)";

const std::string k_task_from = " FROM tasks t LEFT JOIN users u ON u.id = t.assigned_to ";

// The into() targets of k_task_columns.
struct TaskInto {
    TaskRow row;
    boost::optional<long long> list_id, assigned_to;
    boost::optional<std::string> description, completed_at, planned_date, due_date, priority_id, tags, custom_fields,
        assignee_name, assignee_email;
    int completed = 0;

    void bind(soci::statement& st) {
        st.exchange(soci::into(row.id));
        st.exchange(soci::into(list_id));
        st.exchange(soci::into(row.position));
        st.exchange(soci::into(row.title));
        st.exchange(soci::into(description));
        st.exchange(soci::into(completed));
        st.exchange(soci::into(completed_at));
        st.exchange(soci::into(planned_date));
        st.exchange(soci::into(due_date));
        st.exchange(soci::into(row.estimated_minutes));
        st.exchange(soci::into(assigned_to));
        st.exchange(soci::into(priority_id));
        st.exchange(soci::into(tags));
        st.exchange(soci::into(custom_fields));
        st.exchange(soci::into(row.created_at));
        st.exchange(soci::into(row.updated_at));
        st.exchange(soci::into(assignee_name));
        st.exchange(soci::into(assignee_email));
        st.exchange(soci::into(row.total_seconds_tracked));
    }

    TaskRow take() {
        row.task_list_id = from_db(list_id);
        row.assigned_to = from_db(assigned_to);
        row.description = from_db(description);
        row.completed = completed != 0;
        row.completed_at = from_db(completed_at);
        row.planned_date = from_db(planned_date);
        row.due_date = from_db(due_date);
        row.priority_id = from_db(priority_id);
        row.tags = from_db(tags);
        row.custom_fields = from_db(custom_fields);
        row.assignee_name = from_db(assignee_name);
        row.assignee_email = from_db(assignee_email);
        return row;
    }
};

// The columns of k_task_columns from `first` on, read into `row` (SQLite's own interface).
void read_task(const SqliteRows& r, int first, TaskRow& row) {
    int c = first;
    r.read(c++, row.id);
    r.read(c++, row.task_list_id);
    r.read(c++, row.position);
    r.read(c++, row.title);
    r.read(c++, row.description);
    r.read(c++, row.completed);
    r.read(c++, row.completed_at);
    r.read(c++, row.planned_date);
    r.read(c++, row.due_date);
    r.read(c++, row.estimated_minutes);
    r.read(c++, row.assigned_to);
    r.read(c++, row.priority_id);
    r.read(c++, row.tags);
    r.read(c++, row.custom_fields);
    r.read(c++, row.created_at);
    r.read(c++, row.updated_at);
    r.read(c++, row.assignee_name);
    r.read(c++, row.assignee_email);
    r.read(c++, row.total_seconds_tracked);
}

std::vector<TaskRow> select_tasks(soci::session& sql, const std::string& where, const std::vector<long long>& params) {
    std::vector<TaskRow> out;
    TaskInto t;
    for_each_row(
        sql, "SELECT " + k_task_columns + k_task_from + where, params, [&](soci::statement& st) { t.bind(st); },
        [&] { out.push_back(t.take()); });
    return out;
}

std::vector<TaskListRow> select_lists(soci::session& sql, const std::string& where,
                                      const std::vector<long long>& params) {
    std::vector<TaskListRow> out;
    TaskListRow row;
    boost::optional<std::string> description;
    for_each_row(
        sql, "SELECT id, title, description, created_at, updated_at FROM task_lists " + where, params,
        [&](soci::statement& st) {
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(row.title));
            st.exchange(soci::into(description));
            st.exchange(soci::into(row.created_at));
            st.exchange(soci::into(row.updated_at));
        },
        [&] {
            row.description = from_db(description);
            out.push_back(row);
        });
    return out;
}

// The nullable columns of a task as SOCI binds them (named locals: use() keeps references).
struct TaskUse {
    boost::optional<std::string> description, completed_at, planned_date, due_date, priority_id, tags, custom_fields;
    boost::optional<long long> assigned_to, list_id;
    int completed;

    explicit TaskUse(const TaskRow& t)
        : description(to_db(t.description)),
          completed_at(to_db(t.completed_at)),
          planned_date(to_db(t.planned_date)),
          due_date(to_db(t.due_date)),
          priority_id(to_db(t.priority_id)),
          tags(to_db(t.tags)),
          custom_fields(to_db(t.custom_fields)),
          assigned_to(to_db(t.assigned_to)),
          list_id(to_db(t.task_list_id)),
          completed(t.completed ? 1 : 0) {}
};

// Tasks are created one by one, often many in a row.
struct InsertTask : KeptQuery {
    static constexpr const char* text =
        "INSERT INTO tasks (task_list_id, position, title, description, completed, completed_at, planned_date, "
        "due_date, estimated_minutes, assigned_to, priority_id, tags, custom_fields, created_by, created_at, "
        "updated_at) VALUES (:l, :p, :t, :d, :c, :ca, :pd, :dd, :e, :a, :pr, :tg, :cf, :b, :now, :now2) "
        "RETURNING id";
    TaskRow task;
    TaskUse u{task};
    boost::optional<long long> author;
    std::string now;
    long long id = 0;

    void bind(soci::statement& st) {
        st.exchange(soci::use(u.list_id));
        st.exchange(soci::use(task.position));
        st.exchange(soci::use(task.title));
        st.exchange(soci::use(u.description));
        st.exchange(soci::use(u.completed));
        st.exchange(soci::use(u.completed_at));
        st.exchange(soci::use(u.planned_date));
        st.exchange(soci::use(u.due_date));
        st.exchange(soci::use(task.estimated_minutes));
        st.exchange(soci::use(u.assigned_to));
        st.exchange(soci::use(u.priority_id));
        st.exchange(soci::use(u.tags));
        st.exchange(soci::use(u.custom_fields));
        st.exchange(soci::use(author));
        st.exchange(soci::use(now));
        st.exchange(soci::use(now));
        st.exchange(soci::into(id));
    }
};

}  // namespace

namespace tasks {

std::optional<TaskRow> find_visible(soci::session& sql, long long id) {
    auto rows = select_tasks(sql, "WHERE t.id = :id AND t.deleted_at IS NULL", {id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<long long> list_of(soci::session& sql, long long id) {
    boost::optional<long long> list_id;
    sql << "SELECT task_list_id FROM tasks WHERE id = :id", soci::use(id), soci::into(list_id);
    if (!sql.got_data()) return std::nullopt;
    return from_db(list_id);
}

std::vector<TaskRow> visible_by_ids(soci::session& sql, const std::vector<long long>& ids) {
    if (ids.empty()) return {};
    return select_tasks(sql, "WHERE t.id IN (" + id_list(ids) + ") AND t.deleted_at IS NULL", {});
}

std::vector<TaskRow> visible_in_lists(soci::session& sql, const std::vector<long long>& list_ids) {
    if (list_ids.empty()) return {};
    return select_tasks(sql,
                        "WHERE t.task_list_id IN (" + id_list(list_ids) +
                            ") AND t.deleted_at IS NULL ORDER BY t.task_list_id, t.position, t.id",
                        {});
}

void each_visible_with_place(soci::session& sql, const std::function<void(const TaskWithPlace&)>& visit) {
    const std::string query = "SELECT " + k_task_columns + ", f.id, f.title, tl.title" + k_task_from +
                              "LEFT JOIN task_lists tl ON tl.id = t.task_list_id "
                              "LEFT JOIN folder_items fi ON fi.item_type = CASE WHEN t.task_list_id IS NULL THEN "
                              "'task' ELSE 'task_list' END AND fi.item_id = COALESCE(t.task_list_id, t.id) "
                              "LEFT JOIN folders f ON f.id = fi.folder_id "
                              "WHERE t.deleted_at IS NULL ORDER BY t.id";
    TaskWithPlace place;
    if (SqliteRows::usable(sql)) {
        // Ten thousand rows and more: read without the database library's conversions, into
        // one record whose strings keep their storage from row to row.
        SqliteRows rows(sql, query);
        constexpr int k_place = 19;  // the columns after k_task_columns
        while (rows.next()) {
            read_task(rows, 0, place.task);
            rows.read(k_place, place.folder_id);
            rows.read(k_place + 1, place.folder_title);
            rows.read(k_place + 2, place.task_list_title);
            visit(place);
        }
        return;
    }
    TaskInto t;
    boost::optional<long long> folder_id;
    boost::optional<std::string> folder_title, list_title;
    for_each_row(
        sql, query, {},
        [&](soci::statement& st) {
            t.bind(st);
            st.exchange(soci::into(folder_id));
            st.exchange(soci::into(folder_title));
            st.exchange(soci::into(list_title));
        },
        [&] {
            place.task = t.take();
            place.folder_id = from_db(folder_id);
            place.folder_title = from_db(folder_title);
            place.task_list_title = from_db(list_title);
            visit(place);
        });
}

long long insert(soci::session& sql, const TaskRow& task, std::optional<long long> created_by, const std::string& now) {
    auto& q = kept<InsertTask>(sql);
    q.u = TaskUse(task);
    q.task = task;
    q.author = to_db(created_by);
    q.now = now;
    q.run();
    return q.id;
}

void update(soci::session& sql, const TaskRow& task, const std::string& now) {
    TaskUse u(task);
    sql << "UPDATE tasks SET title = :t, description = :d, completed = :c, completed_at = :ca, planned_date = :pd, "
           "due_date = :dd, estimated_minutes = :e, assigned_to = :a, priority_id = :pr, tags = :tg, "
           "custom_fields = :cf, updated_at = :now WHERE id = :id",
        soci::use(task.title), soci::use(u.description), soci::use(u.completed), soci::use(u.completed_at),
        soci::use(u.planned_date), soci::use(u.due_date), soci::use(task.estimated_minutes), soci::use(u.assigned_to),
        soci::use(u.priority_id), soci::use(u.tags), soci::use(u.custom_fields), soci::use(now), soci::use(task.id);
}

void put_in_list(soci::session& sql, long long task_id, std::optional<long long> list_id, long long position,
                 const std::string& now) {
    auto list = to_db(list_id);
    sql << "UPDATE tasks SET task_list_id = :l, position = :p, updated_at = :now WHERE id = :id", soci::use(list),
        soci::use(position), soci::use(now), soci::use(task_id);
}

long long next_position_in_list(soci::session& sql, long long list_id) {
    long long position = 0;
    sql << "SELECT COALESCE(MAX(position) + 1, 0) FROM tasks WHERE task_list_id = :l", soci::use(list_id),
        soci::into(position);
    return position;
}

std::vector<std::pair<long long, long long>> list_positions(soci::session& sql, long long list_id) {
    std::vector<std::pair<long long, long long>> out;
    long long id = 0, position = 0;
    for_each_row(
        sql, "SELECT id, position FROM tasks WHERE task_list_id = :l AND deleted_at IS NULL ORDER BY position, id",
        {list_id},
        [&](soci::statement& st) {
            st.exchange(soci::into(id));
            st.exchange(soci::into(position));
        },
        [&] { out.emplace_back(id, position); });
    return out;
}

void set_positions(soci::session& sql, const std::vector<std::pair<long long, long long>>& id_positions) {
    long long id = 0, position = 0;
    soci::statement st =
        (sql.prepare << "UPDATE tasks SET position = :p WHERE id = :id", soci::use(position), soci::use(id));
    for (const auto& [task, pos] : id_positions) {
        id = task;
        position = pos;
        st.execute(true);
    }
}

std::vector<TaskTimeEntryRow> time_entries(soci::session& sql, long long task_id) {
    std::vector<TaskTimeEntryRow> out;
    TaskTimeEntryRow row;
    boost::optional<long long> user_id;
    boost::optional<std::string> name, email, description;
    for_each_row(
        sql,
        "SELECT e.id, e.user_id, u.name, u.email, e.start_time, e.end_time, e.duration, e.description "
        "FROM time_entries e LEFT JOIN users u ON u.id = e.user_id "
        "WHERE e.trackable_type = 'task' AND e.trackable_id = :t ORDER BY e.start_time DESC, e.id DESC",
        {task_id},
        [&](soci::statement& st) {
            st.exchange(soci::into(row.id));
            st.exchange(soci::into(user_id));
            st.exchange(soci::into(name));
            st.exchange(soci::into(email));
            st.exchange(soci::into(row.start_time));
            st.exchange(soci::into(row.end_time));
            st.exchange(soci::into(row.duration));
            st.exchange(soci::into(description));
        },
        [&] {
            row.user_id = from_db(user_id);
            row.user_name = name && !name->empty() ? *name : email.value_or("");
            row.description = from_db(description);
            out.push_back(row);
        });
    return out;
}

}  // namespace tasks

namespace task_lists {

std::optional<TaskListRow> find_visible(soci::session& sql, long long id) {
    auto rows = select_lists(sql, "WHERE id = :id AND deleted_at IS NULL", {id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::vector<TaskListRow> visible_by_ids(soci::session& sql, const std::vector<long long>& ids) {
    if (ids.empty()) return {};
    return select_lists(sql, "WHERE id IN (" + id_list(ids) + ") AND deleted_at IS NULL", {});
}

long long insert(soci::session& sql, const TaskListRow& list, std::optional<long long> created_by,
                 const std::string& now) {
    auto description = to_db(list.description);
    auto author = to_db(created_by);
    long long id = 0;
    sql << "INSERT INTO task_lists (title, description, created_by, created_at, updated_at) "
           "VALUES (:t, :d, :b, :now, :now2) RETURNING id",
        soci::use(list.title), soci::use(description), soci::use(author), soci::use(now), soci::use(now),
        soci::into(id);
    return id;
}

void update(soci::session& sql, const TaskListRow& list, const std::string& now) {
    auto description = to_db(list.description);
    sql << "UPDATE task_lists SET title = :t, description = :d, updated_at = :now WHERE id = :id",
        soci::use(list.title), soci::use(description), soci::use(now), soci::use(list.id);
}

void touch(soci::session& sql, long long id, const std::string& now) {
    sql << "UPDATE task_lists SET updated_at = :now WHERE id = :id", soci::use(now), soci::use(id);
}

}  // namespace task_lists

}  // namespace tarnel::store
