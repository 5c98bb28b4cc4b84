/*
 * Stores running timers, finished time entries and the hour packs bought for a folder, each in its
 * own table with its own namespace. Reads bind one record plus optionals for the nullable columns,
 * then convert those optionals and copy the record out after each fetch. Into-targets follow the
 * SELECT's column order, so the two must change together. Nothing here turns a timer into an
 * entry: a caller that stops a timer makes the separate calls itself, in a transaction if they
 * must succeed together.
 */
#include "store/time_repo.hpp"

#include "store/soci_optional.hpp"

namespace tarnel::store {
namespace {

// Three queries share this text, and each binds its targets in this order. The trailing space
// separates it from the FROM that follows.
const std::string k_timer_columns = "SELECT id, user_id, trackable_type, trackable_id, start_time, description ";

// Expects a statement that has been executed but not yet fetched, with `row` and `description`
// being the very variables bound to it. It fetches one row at most; with none it returns empty and
// the record's contents mean nothing.
std::optional<TimerRow> select_timer(soci::statement& st, TimerRow& row, boost::optional<std::string>& description) {
    if (!st.fetch()) return std::nullopt;
    row.description = from_db(description);
    return row;
}

}  // namespace

namespace timers {

std::optional<TimerRow> find(soci::session& sql, long long id) {
    TimerRow row;
    boost::optional<std::string> description;
    soci::statement st = (sql.prepare << k_timer_columns + "FROM timers WHERE id = :id", soci::use(id),
                          soci::into(row.id), soci::into(row.user_id), soci::into(row.trackable_type),
                          soci::into(row.trackable_id), soci::into(row.start_time), soci::into(description));
    // execute() without an argument only runs the query. The first row reaches the bound variables
    // with the fetch in select_timer, so both calls are needed.
    st.execute();
    return select_timer(st, row, description);
}

std::optional<TimerRow> find_running(soci::session& sql, long long user_id, const std::string& type,
                                     long long trackable_id) {
    TimerRow row;
    boost::optional<std::string> description;
    // These three columns are the conflict key of insert_if_absent, which requires them to be
    // unique together, so at most one timer can match and no ORDER BY is needed.
    soci::statement st = (sql.prepare << k_timer_columns +
                                             "FROM timers WHERE user_id = :u AND trackable_type = :t "
                                             "AND trackable_id = :i",
                          soci::use(user_id), soci::use(type), soci::use(trackable_id), soci::into(row.id),
                          soci::into(row.user_id), soci::into(row.trackable_type), soci::into(row.trackable_id),
                          soci::into(row.start_time), soci::into(description));
    st.execute();
    return select_timer(st, row, description);
}

std::optional<long long> insert_if_absent(soci::session& sql, const TimerRow& timer, const std::string& now) {
    long long id = 0;
    auto description = to_db(timer.description);
    // The database decides in one statement whether the timer exists, so two simultaneous starts
    // can't both insert, as they could with a find followed by an insert. On a conflict the
    // existing timer keeps its start time and description.
    sql << "INSERT INTO timers (user_id, trackable_type, trackable_id, start_time, description, created_at) "
           "VALUES (:u, :t, :i, :s, :d, :now) "
           "ON CONFLICT (user_id, trackable_type, trackable_id) DO NOTHING RETURNING id",
        soci::use(timer.user_id), soci::use(timer.trackable_type), soci::use(timer.trackable_id),
        soci::use(timer.start_time), soci::use(description), soci::use(now), soci::into(id);
    // DO NOTHING returns no row, so missing data means the timer was already there. Its id isn't
    // given; find_running can fetch it.
    if (!sql.got_data()) return std::nullopt;
    return id;
}

std::vector<TimerRow> of_user(soci::session& sql, long long user_id) {
    std::vector<TimerRow> out;
    TimerRow row;
    boost::optional<std::string> description;
    // Oldest first, with the id settling equal start times so that the order stays the same
    // between calls.
    soci::statement st = (sql.prepare << k_timer_columns + "FROM timers WHERE user_id = :u ORDER BY start_time, id",
                          soci::use(user_id), soci::into(row.id), soci::into(row.user_id),
                          soci::into(row.trackable_type), soci::into(row.trackable_id), soci::into(row.start_time),
                          soci::into(description));
    st.execute();
    while (st.fetch()) {
        row.description = from_db(description);
        out.push_back(row);
    }
    return out;
}

void remove(soci::session& sql, long long id) { sql << "DELETE FROM timers WHERE id = :id", soci::use(id); }

}  // namespace timers

namespace time_entries {

long long insert(soci::session& sql, const TimeEntryRow& entry, const std::string& now) {
    long long id = 0;
    auto user_id = to_db(entry.user_id);
    auto description = to_db(entry.description);
    // Duration and entry_date are stored as the caller gives them and are not worked out from the
    // start and end times. The totals below add up these stored values, so they have to agree with
    // the times before this call.
    sql << "INSERT INTO time_entries (user_id, trackable_type, trackable_id, start_time, end_time, duration, "
           "entry_date, description, created_at, updated_at) "
           "VALUES (:u, :t, :i, :s, :e, :d, :day, :desc, :now, :now2) RETURNING id",
        soci::use(user_id), soci::use(entry.trackable_type), soci::use(entry.trackable_id),
        soci::use(entry.start_time), soci::use(entry.end_time), soci::use(entry.duration), soci::use(entry.entry_date),
        soci::use(description), soci::use(now), soci::use(now), soci::into(id);
    return id;
}

std::optional<TimeEntryRow> find(soci::session& sql, long long id) {
    TimeEntryRow row;
    boost::optional<long long> user_id;
    boost::optional<std::string> description;
    sql << "SELECT id, user_id, trackable_type, trackable_id, start_time, end_time, duration, entry_date, description "
           "FROM time_entries WHERE id = :id",
        soci::use(id), soci::into(row.id), soci::into(user_id), soci::into(row.trackable_type),
        soci::into(row.trackable_id), soci::into(row.start_time), soci::into(row.end_time), soci::into(row.duration),
        soci::into(row.entry_date), soci::into(description);
    // Checked before the conversions: without a row the bound variables hold nothing of use.
    if (!sql.got_data()) return std::nullopt;
    row.user_id = from_db(user_id);
    row.description = from_db(description);
    return row;
}

void remove(soci::session& sql, long long id) { sql << "DELETE FROM time_entries WHERE id = :id", soci::use(id); }

long long seconds_on(soci::session& sql, const std::string& type, long long trackable_id) {
    long long total = 0;
    // SUM over no rows is NULL, which COALESCE turns into 0, so an item without entries and an
    // unknown item both give 0.
    sql << "SELECT COALESCE(SUM(duration), 0) FROM time_entries WHERE trackable_type = :t AND trackable_id = :i",
        soci::use(type), soci::use(trackable_id), soci::into(total);
    return total;
}

std::vector<std::pair<std::string, long long>> daily_totals(soci::session& sql, long long user_id) {
    std::vector<std::pair<std::string, long long>> out;
    std::string day;
    long long seconds = 0;
    // One pair for each day that has entries, in ascending order. Entries of 600 and 900 seconds
    // on one day give a single pair with 1500, and a day without entries is absent rather than 0,
    // so a caller drawing a calendar fills the gaps itself.
    soci::statement st = (sql.prepare << "SELECT entry_date, SUM(duration) FROM time_entries WHERE user_id = :u "
                                         "GROUP BY entry_date ORDER BY entry_date",
                          soci::use(user_id), soci::into(day), soci::into(seconds));
    st.execute();
    while (st.fetch()) out.emplace_back(day, seconds);
    return out;
}

std::vector<TimeEntryRow> in_folder_tree(soci::session& sql, long long folder_id) {
    std::vector<TimeEntryRow> out;
    TimeEntryRow row;
    boost::optional<long long> user_id;
    boost::optional<std::string> description, name, email;
    // The tree starts at the folder and adds live subfolders level by level. UNION drops ids
    // already found, so the recursion ends even if parents form a loop. A trashed folder cuts off
    // what lies under it: with 1 > 2 > 3 and 2 trashed, only 1 is in the tree, and a trashed
    // starting folder gives no rows. Placement is tested with EXISTS rather than a join, so an
    // entry appears once even if several folder entries match. The joins to tasks and folders
    // exclude each other by type, so COALESCE takes the one title that is there.
    soci::statement st =
        (sql.prepare
             << "WITH RECURSIVE tree(id) AS ("
                "  SELECT id FROM folders WHERE id = :folder AND deleted_at IS NULL"
                "  UNION SELECT f.id FROM folders f JOIN tree ON f.parent_id = tree.id WHERE f.deleted_at IS NULL) "
                "SELECT e.id, e.user_id, e.trackable_type, e.trackable_id, e.start_time, e.end_time, e.duration, "
                "e.entry_date, e.description, COALESCE(t.title, f.title, ''), u.name, u.email "
                "FROM time_entries e "
                "LEFT JOIN tasks t ON e.trackable_type = 'task' AND t.id = e.trackable_id "
                "LEFT JOIN folders f ON e.trackable_type = 'folder' AND f.id = e.trackable_id "
                "LEFT JOIN users u ON u.id = e.user_id "
                "WHERE (e.trackable_type = 'folder' AND e.trackable_id IN (SELECT id FROM tree)) "
                "OR (e.trackable_type = 'task' AND t.deleted_at IS NULL AND ("
                "  EXISTS (SELECT 1 FROM folder_items fi WHERE fi.item_type = 'task' AND fi.item_id = t.id "
                "          AND fi.folder_id IN (SELECT id FROM tree))"
                "  OR EXISTS (SELECT 1 FROM folder_items fi WHERE fi.item_type = 'task_list' "
                "          AND fi.item_id = t.task_list_id AND fi.folder_id IN (SELECT id FROM tree)))) "
                "ORDER BY e.start_time DESC, e.id DESC",
         soci::use(folder_id), soci::into(row.id), soci::into(user_id), soci::into(row.trackable_type),
         soci::into(row.trackable_id), soci::into(row.start_time), soci::into(row.end_time), soci::into(row.duration),
         soci::into(row.entry_date), soci::into(description), soci::into(row.title), soci::into(name),
         soci::into(email));
    st.execute();
    while (st.fetch()) {
        row.user_id = from_db(user_id);
        row.description = from_db(description);
        // Falls back from the name to the e-mail and then to an empty string, so entries whose
        // user is gone are still listed.
        row.user_name = name && !name->empty() ? *name : email.value_or("");
        out.push_back(row);
    }
    return out;
}

}  // namespace time_entries

namespace hour_packs {

long long insert(soci::session& sql, const HourPackRow& pack, std::optional<long long> created_by,
                 const std::string& now) {
    long long id = 0;
    // Both optionals are locals because the statement refers to them until it has run. The
    // purchase date comes from the pack and may differ from `now`, which is only the time of
    // recording.
    auto notes = to_db(pack.notes);
    auto creator = to_db(created_by);
    sql << "INSERT INTO time_buckets (folder_id, seconds_purchased, notes, purchased_at, created_by, created_at) "
           "VALUES (:f, :s, :n, :p, :c, :now) RETURNING id",
        soci::use(pack.folder_id), soci::use(pack.seconds_purchased), soci::use(notes), soci::use(pack.purchased_at),
        soci::use(creator), soci::use(now), soci::into(id);
    return id;
}

namespace {
// seconds_purchased comes last, after the nullable notes, and both readers below bind in that
// order. Two of these columns are integers and two of them text, so a swap within either pair
// would compile and run but fill the wrong fields.
const std::string k_pack_columns = "SELECT id, folder_id, notes, purchased_at, seconds_purchased FROM time_buckets ";
}

std::optional<HourPackRow> find(soci::session& sql, long long id) {
    HourPackRow row;
    boost::optional<std::string> notes;
    sql << k_pack_columns + "WHERE id = :id", soci::use(id), soci::into(row.id), soci::into(row.folder_id),
        soci::into(notes), soci::into(row.purchased_at), soci::into(row.seconds_purchased);
    if (!sql.got_data()) return std::nullopt;
    row.notes = from_db(notes);
    return row;
}

std::vector<HourPackRow> of_folder(soci::session& sql, long long folder_id) {
    std::vector<HourPackRow> out;
    HourPackRow row;
    boost::optional<std::string> notes;
    // Latest purchase first; packs bought at the same time are ordered by the higher id, the one
    // inserted later under rising ids.
    soci::statement st = (sql.prepare << k_pack_columns + "WHERE folder_id = :f ORDER BY purchased_at DESC, id DESC",
                          soci::use(folder_id), soci::into(row.id), soci::into(row.folder_id), soci::into(notes),
                          soci::into(row.purchased_at), soci::into(row.seconds_purchased));
    st.execute();
    while (st.fetch()) {
        row.notes = from_db(notes);
        out.push_back(row);
    }
    return out;
}

}  // namespace hour_packs

}  // namespace tarnel::store
