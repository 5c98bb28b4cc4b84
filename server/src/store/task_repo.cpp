/*
 * Reads and writes tasks and task lists through a SOCI session. Task reads go through
 * select_tasks, which takes SqliteRows on a SQLite session and SOCI bindings otherwise; list reads
 * go through select_lists. All these paths match columns to fields by position, so a SELECT text
 * and the code that reads it must change together. The walk over every live task also has two
 * forms, an in-memory lookup for SQLite and one joined query for the rest, and both must give a
 * task the same place. Writes take the caller's timestamp and leave grouping several calls into a
 * transaction to the caller.
 */
#include "store/task_repo.hpp"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "store/kept_statement.hpp"
#include "store/soci_optional.hpp"
#include "store/sql_rows.hpp"
#include "store/sqlite_rows.hpp"

namespace tarnel::store {
namespace {

// The columns of a task but its tracked time.
const std::string k_task_fields =
    "t.id, t.task_list_id, t.position, t.title, t.description, t.completed, t.completed_at, t.planned_date, "
    "t.due_date, t.estimated_minutes, t.assigned_to, t.priority_id, t.tags, t.custom_fields, t.created_at, "
    "t.updated_at, u.name, u.email";

// The tracked time comes last so that k_task_fields can also be read without it. A task with no
// entries has a NULL sum, which COALESCE turns into 0; the cast fixes the type to the 64-bit
// integer that total_seconds_tracked is bound as.
const std::string k_task_columns = k_task_fields +
                                   ", (SELECT CAST(COALESCE(SUM(e.duration), 0) AS BIGINT) FROM time_entries e "
                                   "WHERE e.trackable_type = 'task' AND e.trackable_id = t.id)";

// LEFT JOIN keeps tasks with no assignee, or whose assignee has no user row; their name and email
// are then NULL. The spaces at both ends let the column list and a WHERE clause be joined on
// directly.
const std::string k_task_from = " FROM tasks t LEFT JOIN users u ON u.id = t.assigned_to ";

// The into() targets of k_task_columns.
struct TaskInto {
    // Columns that can't be NULL land straight in `row`. SOCI throws when a NULL reaches a plain
    // variable without an indicator, so the nullable ones go through the optionals below until
    // take() moves them over.
    TaskRow row;
    boost::optional<long long> list_id, assigned_to;
    boost::optional<std::string> description, completed_at, planned_date, due_date, priority_id, tags, custom_fields,
        assignee_name, assignee_email;
    int completed = 0;

    // The order is that of k_task_columns, and a caller may bind further columns after these. SOCI
    // keeps the addresses of the fields, so this object must stay in place for as long as the
    // statement fetches.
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

    // Call once after each fetch. Every optional is assigned again, empty or not, so nothing of
    // the previous row remains. The result is a copy, because `row` stays bound and the next fetch
    // writes over it.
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

// The columns of k_task_fields, read into `row` (SQLite's own interface).
void read_task_fields(const SqliteRows& r, TaskRow& row) {
    // The field's type picks the read overload, so a nullable column needs an optional field. The
    // counter ends at 18, the index of the first column a query adds after k_task_fields.
    int c = 0;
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
}

// `where` is SQL text appended as it is, with its own WHERE and any ORDER BY; `params` fill its
// placeholders in order. Both branches run the same query and differ only in how the columns reach
// the record.
std::vector<TaskRow> select_tasks(soci::session& sql, const std::string& where, const std::vector<long long>& params) {
    std::vector<TaskRow> out;
    if (SqliteRows::usable(sql)) {  // a folder's tasks: a thousand rows, without per-column conversion
        SqliteRows rows(sql, "SELECT " + k_task_columns + k_task_from + where, params);
        // k_task_fields has 18 columns, numbered 0 to 17, so the sum is number 18. A column added
        // there moves this index too.
        constexpr int k_tracked = 18;  // the column after k_task_fields
        TaskRow row;
        while (rows.next()) {
            read_task_fields(rows, row);
            rows.read(k_tracked, row.total_seconds_tracked);
            // Copied rather than moved, so `row` keeps its string buffers for the next read.
            out.push_back(row);
        }
        return out;
    }
    // Declared outside the callbacks because the fetches write into it for the whole loop.
    TaskInto t;
    for_each_row(
        sql, "SELECT " + k_task_columns + k_task_from + where, params, [&](soci::statement& st) { t.bind(st); },
        [&] { out.push_back(t.take()); });
    return out;
}

std::vector<TaskListRow> select_lists(soci::session& sql, const std::string& where,
                                      const std::vector<long long>& params) {
    // One record and one optional are bound once and refilled by each fetch. The description alone
    // is nullable here, so it alone needs converting before the row is copied out.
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
    // These are copies of the row's values, so the TaskRow given to the constructor isn't referred
    // to afterwards. The plain columns (title, position, estimated_minutes) are not here and are
    // bound from the row itself.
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
    // The placeholders are matched by position in bind(), not by name. The creation and update
    // times are two placeholders, which is why `now` is bound twice there.
    static constexpr const char* text =
        "INSERT INTO tasks (task_list_id, position, title, description, completed, completed_at, planned_date, "
        "due_date, estimated_minutes, assigned_to, priority_id, tags, custom_fields, created_by, created_at, "
        "updated_at) VALUES (:l, :p, :t, :d, :c, :ca, :pd, :dd, :e, :a, :pr, :tg, :cf, :b, :now, :now2) "
        "RETURNING id";
    // Must be declared before `u`, whose initializer reads it. Bound statements refer to these
    // very fields, so new values have to be assigned into them, as insert() does; rebinding isn't
    // needed for that.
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

// Ids mapped to a value, sorted by id once filled: tens of thousands of entries without an
// allocation each.
class IdMap {
public:
    // Fill with add(), then call sort() once before the first find(): the search is binary and
    // gives wrong answers on unsorted pairs.
    void add(long long id, long long value) { m_pairs.emplace_back(id, value); }
    void sort() { std::sort(m_pairs.begin(), m_pairs.end()); }
    // Pairs sort by id, then value, so searching for (id, LLONG_MIN) lands on the first pair of
    // that id. With (3,10), (7,20), (7,25), find(7) points at 20, the smallest value, while
    // find(5) also lands on (7,20), sees another id and returns null. The pointer holds until the
    // next add() or sort().
    const long long* find(long long id) const {
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), std::pair<long long, long long>(id, LLONG_MIN));
        return it != m_pairs.end() && it->first == id ? &it->second : nullptr;
    }

private:
    std::vector<std::pair<long long, long long>> m_pairs;
};

// Every live task with its place, on SQLite: ten thousand rows and more. What the general query
// joins per task (the folder entry, the folder, the list, the tracked time: four index searches
// per row, half the listing's cost) is read first, in a few scans, and looked up in memory; the
// tasks are then read in one scan through SQLite's own interface, into one record whose strings
// keep their storage from row to row. One snapshot holds the reads together.
void each_visible_with_place_sqlite(soci::session& sql, const std::function<void(const TaskWithPlace&)>& visit) {
    // Declared first so that it is destroyed last, after the statements reading under it. It stays
    // open during the visits as well.
    SqliteSnapshot snapshot(sql);
    IdMap folder_of_task, folder_of_list, tracked;
    std::unordered_map<long long, std::string> folder_titles, list_titles;
    {
        // In SQLite the comparison yields 1 or 0, which is read as the bool that picks the map.
        // Task ids and list ids can be equal numbers, so they can't share one map.
        SqliteRows rows(sql, "SELECT item_type = 'task', item_id, folder_id FROM folder_items "
                             "WHERE item_type IN ('task', 'task_list')");
        bool loose = false;
        long long item = 0, folder = 0;
        while (rows.next()) {
            rows.read(0, loose);
            rows.read(1, item);
            rows.read(2, folder);
            (loose ? folder_of_task : folder_of_list).add(item, folder);
        }
    }
    folder_of_task.sort();
    folder_of_list.sort();
    {
        // Only tasks that have entries come back; the others are missing from the map and count as
        // 0 seconds below.
        SqliteRows rows(sql, "SELECT trackable_id, SUM(duration) FROM time_entries WHERE trackable_type = 'task' "
                             "GROUP BY trackable_id");
        long long task = 0, seconds = 0;
        while (rows.next()) {
            rows.read(0, task);
            rows.read(1, seconds);
            tracked.add(task, seconds);
        }
    }
    tracked.sort();
    auto read_titles = [&](const char* query, std::unordered_map<long long, std::string>& out) {
        SqliteRows rows(sql, query);
        long long id = 0;
        while (rows.next()) {
            rows.read(0, id);
            // The subscript creates the entry and the title is read straight into it, with no
            // temporary string.
            rows.read(1, out[id]);
        }
    };
    // Neither title query looks at deleted_at, and neither do the joins of the general query, so
    // both forms name the same folders and lists.
    read_titles("SELECT id, title FROM folders", folder_titles);
    read_titles("SELECT id, title FROM task_lists", list_titles);

    SqliteRows rows(sql, "SELECT " + k_task_fields + k_task_from + "WHERE t.deleted_at IS NULL ORDER BY t.id");
    TaskWithPlace place;
    while (rows.next()) {
        auto& task = place.task;
        read_task_fields(rows, task);
        const long long* seconds = tracked.find(task.id);
        task.total_seconds_tracked = seconds ? *seconds : 0;
        // A task in a list takes the folder of its list, and an entry of its own is not consulted.
        // Task 42 in list 7 is looked up as list 7; with no list it is looked up as task 42.
        const long long* folder =
            task.task_list_id ? folder_of_list.find(*task.task_list_id) : folder_of_task.find(task.id);
        // end() stands for both "no folder entry" and "an entry whose folder has no row". Either
        // way the id and the title are cleared together, as the LEFT JOIN of the general query
        // would leave them.
        auto title = folder ? folder_titles.find(*folder) : folder_titles.end();
        if (title != folder_titles.end()) {
            place.folder_id = *folder;
            place.folder_title = title->second;
        } else {
            // `place` is reused for every task, so without these resets a task with no folder
            // would show the folder of the one before it.
            place.folder_id.reset();
            place.folder_title.reset();
        }
        auto list = task.task_list_id ? list_titles.find(*task.task_list_id) : list_titles.end();
        if (list != list_titles.end()) {
            place.task_list_title = list->second;
        } else {
            place.task_list_title.reset();
        }
        // The visitor gets a reference to the record that the next row overwrites, so it has to
        // copy whatever it keeps.
        visit(place);
    }
}

}  // namespace

namespace tasks {

std::optional<TaskRow> find_visible(soci::session& sql, long long id) {
    auto rows = select_tasks(sql, "WHERE t.id = :id AND t.deleted_at IS NULL", {id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::optional<long long> list_of(soci::session& sql, long long id) {
    // Empty has two meanings for the caller: there is no such task, or the task is in no list. The
    // optional is needed for the second case, where the row exists but its column is NULL.
    boost::optional<long long> list_id;
    sql << "SELECT task_list_id FROM tasks WHERE id = :id", soci::use(id), soci::into(list_id);
    if (!sql.got_data()) return std::nullopt;
    return from_db(list_id);
}

std::vector<TaskRow> visible_by_ids(soci::session& sql, const std::vector<long long>& ids) {
    // Without ids the text would hold "IN ()", which isn't standard SQL, so the query is skipped.
    // The result has no set order and may be shorter than `ids`: trashed and unknown ids are left
    // out, and an id given twice yields one row.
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

std::vector<TaskRow> visible_in_folder(soci::session& sql, long long folder_id) {
    // The subquery takes only entries of type 'task'; tasks that reach the folder through a list
    // come from visible_in_lists_of_folder.
    return select_tasks(sql,
                        "WHERE t.id IN (SELECT item_id FROM folder_items WHERE folder_id = :f AND item_type = 'task') "
                        "AND t.deleted_at IS NULL",
                        {folder_id});
}

std::vector<TaskRow> visible_in_lists_of_folder(soci::session& sql, long long folder_id) {
    // The join to task_lists drops trashed lists, so a live task in a trashed list isn't returned.
    // Ties in position are settled by id, which keeps the order stable between calls.
    return select_tasks(sql,
                        "WHERE t.task_list_id IN (SELECT fi.item_id FROM folder_items fi JOIN task_lists l "
                        "ON l.id = fi.item_id AND l.deleted_at IS NULL "
                        "WHERE fi.folder_id = :f AND fi.item_type = 'task_list') "
                        "AND t.deleted_at IS NULL ORDER BY t.task_list_id, t.position, t.id",
                        {folder_id});
}

void each_visible_with_place(soci::session& sql, const std::function<void(const TaskWithPlace&)>& visit) {
    if (SqliteRows::usable(sql)) {
        each_visible_with_place_sqlite(sql, visit);
        return;
    }
    // The CASE and COALESCE pick one key per task: ('task_list', 7) for a task in list 7, ('task',
    // 42) for task 42 with no list. The id is taken from folders rather than from folder_items, so
    // an entry whose folder has no row gives NULL for both id and title. The three added columns
    // must stay behind k_task_columns, in the order they are bound below.
    const std::string query = "SELECT " + k_task_columns + ", f.id, f.title, tl.title" + k_task_from +
                              "LEFT JOIN task_lists tl ON tl.id = t.task_list_id "
                              "LEFT JOIN folder_items fi ON fi.item_type = CASE WHEN t.task_list_id IS NULL THEN "
                              "'task' ELSE 'task_list' END AND fi.item_id = COALESCE(t.task_list_id, t.id) "
                              "LEFT JOIN folders f ON f.id = fi.folder_id "
                              "WHERE t.deleted_at IS NULL ORDER BY t.id";
    TaskWithPlace place;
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
    // The values are assigned into the fields the statement is bound to, then run() executes it
    // and leaves the new row's id in `q.id`. The id and the timestamps inside `task` are not used:
    // the database gives the id, and `now` fills both times.
    auto& q = kept<InsertTask>(sql);
    q.u = TaskUse(task);
    q.task = task;
    q.author = to_db(created_by);
    q.now = now;
    q.run();
    return q.id;
}

void update(soci::session& sql, const TaskRow& task, const std::string& now) {
    // Needs a name because the statement holds references to its fields until it executes at the
    // end of the expression. The list and the position are not written here; put_in_list changes
    // those. An unknown id updates nothing and raises no error.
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
    // An empty `list_id` is written as NULL and takes the task out of its list. folder_items isn't
    // touched, so giving the task a folder entry, or removing one, is a separate step for the
    // caller.
    auto list = to_db(list_id);
    sql << "UPDATE tasks SET task_list_id = :l, position = :p, updated_at = :now WHERE id = :id", soci::use(list),
        soci::use(position), soci::use(now), soci::use(task_id);
}

long long next_position_in_list(soci::session& sql, long long list_id) {
    long long position = 0;
    // One past the highest position: 0, 1 and 4 give 5, with the gap left alone. In an empty list
    // MAX is NULL, and so is NULL + 1, which COALESCE turns into 0. Trashed tasks count as well,
    // so their positions aren't handed out again while they hold the highest one.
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
    // The statement is prepared once and bound to these two variables; each round changes them and
    // executes it again. updated_at stays as it was. The updates take effect together only when
    // the caller has a transaction open around the call.
    long long id = 0, position = 0;
    soci::statement st =
        (sql.prepare << "UPDATE tasks SET position = :p WHERE id = :id", soci::use(position), soci::use(id));
    for (const auto& [task, pos] : id_positions) {
        id = task;
        position = pos;
        // `true` makes SOCI carry the current values of the bound variables into the statement; a
        // plain execute() would not.
        st.execute(true);
    }
}

std::vector<TaskTimeEntryRow> time_entries(soci::session& sql, long long task_id) {
    std::vector<TaskTimeEntryRow> out;
    TaskTimeEntryRow row;
    // The user id is read from the entry, not from the joined user, so it is still returned when
    // the user row is gone and name and email are NULL.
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
            // An empty name counts as a missing one. A name of "" with an e-mail set gives the
            // e-mail, and when both are NULL the result is an empty string.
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
    // The optionals are named locals so that they outlive the statement, which only refers to
    // them. RETURNING hands back the id in the same round trip.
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
    // Moves only the list's own timestamp, for changes that don't alter its title or description.
    // It doesn't check deleted_at, so a trashed list is updated too.
    sql << "UPDATE task_lists SET updated_at = :now WHERE id = :id", soci::use(now), soci::use(id);
}

}  // namespace task_lists

}  // namespace tarnel::store
