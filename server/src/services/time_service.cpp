/*
 * Turns running timers and hand-entered ranges into stored time entries, and reads them back per
 * user or per folder. A timer is a row that start() inserts and stop() removes; stop() and log()
 * both end in record(), so the two kinds of entry get their duration and day by the same rule.
 * Each method that writes does its lookups and its write inside one transaction. A trackable is
 * named by a type string and an id together.
 */
#include "services/time_service.hpp"

#include <cmath>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "store/lookup_repo.hpp"

namespace tarnel::services {
namespace {

// Code further on treats whatever is not "task" as a folder, so an unknown type has to be stopped
// here first.
void check_type(const std::string& type) {
    if (type != "task" && type != "folder") fail(ErrorKind::bad_request, "time.bad_trackable_type");
}

// The trackable named in a request body must exist outside the trash.
void require_trackable(soci::session& sql, const std::string& type, long long id,
                       ErrorKind missing = ErrorKind::unprocessable) {
    check_type(type);
    // A trashed task can still be looked up, hence the extra test of `visible`; the folder lookup
    // has that condition built in.
    bool found = type == "task" ? [&] {
        auto task = store::lookup::task(sql, id);
        return task && task->visible;
    }()
                                : store::lookup::visible_folder(sql, id).has_value();
    if (!found) fail(missing, missing == ErrorKind::not_found ? "request.not_found" : "time.trackable_not_found");
}

// The type and id, but no user, go into the completed duration, so it belongs to the trackable and
// not to the timer's owner. When the trackable cannot be looked up, the title stays empty and the
// path unset, and the timer is still described.
ActiveTimer describe(soci::session& sql, const store::TimerRow& timer) {
    ActiveTimer out{timer, {}, std::nullopt, 0, 0};
    out.completed_duration = store::time_entries::seconds_on(sql, timer.trackable_type, timer.trackable_id);
    if (timer.trackable_type == "task") {
        if (auto task = store::lookup::task(sql, timer.trackable_id)) {
            out.title = task->title;
            out.estimated_minutes = task->estimated_minutes;
            std::string path = task->folder_id ? store::lookup::folder_path(sql, *task->folder_id) : "";
            // Folder path "Work" and list "Launch" give "Work > Launch"; without a folder the
            // result is "Launch", and with neither the path stays nullopt.
            if (task->task_list_title) path = path.empty() ? *task->task_list_title : path + " > " + *task->task_list_title;
            if (!path.empty()) out.container_path = path;
        }
    } else if (auto folder = store::lookup::folder(sql, timer.trackable_id)) {
        out.title = folder->title;
        // The path starts at the parent because the folder's own name is already the title; a root
        // folder gets no path.
        if (folder->parent_id) out.container_path = store::lookup::folder_path(sql, *folder->parent_id);
    }
    return out;
}

// Missing and blank text both become nullopt, which lets stop() fall back to another description.
// The limit applies after trimming: a size of 5000 passes, 5001 fails.
std::optional<std::string> clean_text(const std::optional<std::string>& text, const char* field = "description") {
    if (!text) return std::nullopt;
    auto trimmed = json::trim(*text);
    if (trimmed.empty()) return std::nullopt;
    if (trimmed.size() > 5000) {
        fail(ErrorKind::bad_request, std::string("Field '") + field + "' is longer than 5000 characters");
    }
    return trimmed;
}

TimePoint parse_time_field(const std::string& text, const char* field) {
    auto t = parse_iso(text);
    if (!t) fail(ErrorKind::bad_request, std::string("Field '") + field + "' must be a date and time");
    return *t;
}

store::TimeEntryRow record(soci::session& sql, long long user_id, const std::string& type, long long trackable_id,
                           TimePoint start, TimePoint end, const std::optional<std::string>& description) {
    store::TimeEntryRow entry;
    entry.user_id = user_id;
    entry.trackable_type = type;
    entry.trackable_id = trackable_id;
    entry.start_time = to_iso(start);
    entry.end_time = to_iso(end);
    // The stored unit is the tick of TimePoint, so changing the clock's resolution would change
    // what is saved. A negative span is stored as 0.
    entry.duration = std::max<long long>(0, (end - start).count());
    // The whole session belongs to the day it started: 23:30 to 00:30 local time counts entirely
    // for the first day.
    entry.entry_date = local_date(start);
    entry.description = description;
    auto stamp = now_iso();
    entry.id = store::time_entries::insert(sql, entry, stamp);
    return entry;
}

}  // namespace

TimeService::TimeService(store::Database& db) : m_db(db) {}

StartedTimer TimeService::start(const CurrentUser& user, const std::string& type, long long trackable_id,
                                const std::optional<std::string>& description) {
    return m_db.transaction([&](soci::session& sql) {
        require_trackable(sql, type, trackable_id);
        // The values are matched to TimerRow's fields by position, so reordering that struct would
        // shift them. The 0 stands in until the insert gives an id.
        store::TimerRow timer{0, user.id, type, trackable_id, now_iso(), clean_text(description)};
        auto stamp = timer.start_time;
        // Inserting first and looking afterwards makes a repeated start harmless: no id means the
        // user already has a timer on this trackable, and that one is fetched and described
        // instead.
        auto id = store::timers::insert_if_absent(sql, timer, stamp);
        bool created = id.has_value();
        auto row = created ? store::timers::find(sql, *id) : store::timers::find_running(sql, user.id, type, trackable_id);
        if (!row) fail(ErrorKind::internal, "request.internal");
        return StartedTimer{describe(sql, *row), created};
    });
}

store::TimeEntryRow TimeService::stop(const CurrentUser& user, long long timer_id,
                                      const std::optional<std::string>& description) {
    return m_db.transaction([&](soci::session& sql) {
        auto timer = store::timers::find(sql, timer_id);
        // Another user's timer gets the same answer as a missing one, so the reply does not reveal
        // that it exists.
        if (!timer || timer->user_id != user.id) fail(ErrorKind::not_found, "time.timer_not_found");
        // An unreadable start time falls back to the present, which gives an entry of about zero
        // length and still lets the timer be stopped.
        auto start = parse_iso(timer->start_time).value_or(now());
        auto note = clean_text(description);
        store::timers::remove(sql, timer->id);
        // If the clock was set back, say a start of 10:00 and a present of 09:58, the end becomes
        // 10:00 and the duration 0. A blank note keeps the description given at the start.
        return record(sql, user.id, timer->trackable_type, timer->trackable_id, start, std::max(start, now()),
                      note ? note : timer->description);
    });
}

std::vector<ActiveTimer> TimeService::active(const CurrentUser& user) {
    return m_db.read([&](soci::session& sql) {
        std::vector<ActiveTimer> out;
        for (const auto& timer : store::timers::of_user(sql, user.id)) out.push_back(describe(sql, timer));
        return out;
    });
}

store::TimeEntryRow TimeService::log(const CurrentUser& user, const ManualLog& log) {
    // require_trackable() repeats this test, but doing it here reports a bad type before the dates
    // are parsed and before a transaction opens.
    check_type(log.trackable_type);
    auto start = parse_time_field(log.start_time, "start_time");
    auto end = parse_time_field(log.end_time, "end_time");
    // Equal times are refused here, whereas stop() can record an entry of zero length.
    if (end <= start) fail(ErrorKind::bad_request, "time.end_before_start");
    auto description = clean_text(log.description);
    return m_db.transaction([&](soci::session& sql) {
        require_trackable(sql, log.trackable_type, log.trackable_id,
                          log.trackable_in_path ? ErrorKind::not_found : ErrorKind::unprocessable);
        return record(sql, user.id, log.trackable_type, log.trackable_id, start, end, description);
    });
}

void TimeService::delete_entry(const CurrentUser& user, long long entry_id) {
    m_db.transaction([&](soci::session& sql) {
        auto entry = store::time_entries::find(sql, entry_id);
        if (!entry) fail(ErrorKind::not_found, "time.entry_not_found");
        // Admins may delete anyone's entry. Others are told it is forbidden, unlike in stop(),
        // which answers not found.
        if (entry->user_id != user.id && !user.is_admin()) fail(ErrorKind::forbidden, "time.not_your_entry");
        store::time_entries::remove(sql, entry_id);
    });
}

std::vector<std::pair<std::string, long long>> TimeService::daily_summary(const CurrentUser& user) {
    return m_db.read([&](soci::session& sql) { return store::time_entries::daily_totals(sql, user.id); });
}

FolderTimeSummary TimeService::folder_summary(long long folder_id) {
    return m_db.read([&](soci::session& sql) {
        if (!store::lookup::visible_folder(sql, folder_id)) fail(ErrorKind::not_found, "request.not_found");
        // Both totals are summed from the very rows returned, so they agree with the lists. Packs
        // of 3600 and 7200 with one entry of 5400 give 10800 purchased and 5400 consumed; the
        // balance is left to the caller.
        FolderTimeSummary out;
        out.buckets = store::hour_packs::of_folder(sql, folder_id);
        for (const auto& pack : out.buckets) out.total_purchased += pack.seconds_purchased;
        out.entries = store::time_entries::in_folder_tree(sql, folder_id);
        for (const auto& entry : out.entries) out.total_consumed += entry.duration;
        return out;
    });
}

store::HourPackRow TimeService::add_hour_pack(const CurrentUser& user, long long folder_id, double hours,
                                              const std::optional<std::string>& notes) {
    // Written as a negated comparison so that NaN is refused too, since `hours <= 0` would be
    // false for it. The upper bound keeps the product below within range for llround.
    if (!(hours > 0) || hours > 1000000) fail(ErrorKind::bad_request, "time.bad_hours");
    return m_db.transaction([&](soci::session& sql) {
        if (!store::lookup::visible_folder(sql, folder_id)) fail(ErrorKind::not_found, "request.not_found");
        store::HourPackRow pack;
        pack.folder_id = folder_id;
        // Rounds to the nearest second: 1.5 hours give 5400, and 2.3333 hours give 8399.88, stored
        // as 8400.
        pack.seconds_purchased = std::llround(hours * 3600.0);
        pack.notes = clean_text(notes, "notes");
        pack.purchased_at = now_iso();
        auto stamp = pack.purchased_at;
        pack.id = store::hour_packs::insert(sql, pack, user.id, stamp);
        return pack;
    });
}

}  // namespace tarnel::services
