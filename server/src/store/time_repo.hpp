#pragma once
// Running timers, recorded work sessions (time entries) and folders' hour packs.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/database.hpp"

namespace tarnel::store {

struct TimerRow {
    long long id = 0;
    long long user_id = 0;
    std::string trackable_type;  // "task" or "folder"
    long long trackable_id = 0;
    std::string start_time;
    std::optional<std::string> description;
};

struct TimeEntryRow {
    long long id = 0;
    std::optional<long long> user_id;
    std::string trackable_type;
    long long trackable_id = 0;
    std::string start_time;
    std::string end_time;
    long long duration = 0;
    std::string entry_date;
    std::optional<std::string> description;
    std::string title;      // of the task or folder (folder summaries only)
    std::string user_name;  // name, else e-mail (folder summaries only)
};

struct HourPackRow {
    long long id = 0;
    long long folder_id = 0;
    std::optional<std::string> notes;
    std::string purchased_at;
    long long seconds_purchased = 0;
};

namespace timers {
std::optional<TimerRow> find(soci::session& sql, long long id);
std::optional<TimerRow> find_running(soci::session& sql, long long user_id, const std::string& type,
                                     long long trackable_id);
// The new timer's id, or nullopt when the user already runs one on this trackable.
std::optional<long long> insert_if_absent(soci::session& sql, const TimerRow& timer, const std::string& now);
// The user's running timers, oldest first.
std::vector<TimerRow> of_user(soci::session& sql, long long user_id);
void remove(soci::session& sql, long long id);
}  // namespace timers

namespace time_entries {
long long insert(soci::session& sql, const TimeEntryRow& entry, const std::string& now);
std::optional<TimeEntryRow> find(soci::session& sql, long long id);
void remove(soci::session& sql, long long id);
// Seconds recorded on one task or folder by everyone.
long long seconds_on(soci::session& sql, const std::string& type, long long trackable_id);
// The user's seconds per calendar day, days ascending.
std::vector<std::pair<std::string, long long>> daily_totals(soci::session& sql, long long user_id);
// Entries on the folder, its subfolders, and the tasks (direct or in task lists) of all of them,
// newest first; trashed folders and tasks are left out.
std::vector<TimeEntryRow> in_folder_tree(soci::session& sql, long long folder_id);
}  // namespace time_entries

namespace hour_packs {
long long insert(soci::session& sql, const HourPackRow& pack, std::optional<long long> created_by,
                 const std::string& now);
std::optional<HourPackRow> find(soci::session& sql, long long id);
// Newest first.
std::vector<HourPackRow> of_folder(soci::session& sql, long long folder_id);
}  // namespace hour_packs

}  // namespace tarnel::store
