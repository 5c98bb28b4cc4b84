#pragma once
// Time tracking: each user's running timers, the work sessions they record (by stopping a timer
// or by hand), daily totals, and folders' time budgets (hour packs against tracked time).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/current_user.hpp"
#include "store/database.hpp"
#include "store/time_repo.hpp"

namespace tarnel::services {

struct ActiveTimer {
    store::TimerRow timer;
    std::string title;
    std::optional<std::string> container_path;
    long long completed_duration = 0;
    int estimated_minutes = 0;
};

struct StartedTimer {
    ActiveTimer timer;
    bool created = false;  // false: it was already running
};

struct ManualLog {
    std::string trackable_type;
    long long trackable_id = 0;
    std::string start_time;  // as sent: zone-less times are read in the server's zone
    std::string end_time;
    std::optional<std::string> description;
    bool trackable_in_path = false;  // named by the address (404 when missing) rather than the body (422)
};

struct FolderTimeSummary {
    long long total_purchased = 0;
    long long total_consumed = 0;
    std::vector<store::HourPackRow> buckets;
    std::vector<store::TimeEntryRow> entries;
};

class TimeService {
public:
    explicit TimeService(store::Database& db);

    StartedTimer start(const CurrentUser& user, const std::string& type, long long trackable_id,
                       const std::optional<std::string>& description);
    store::TimeEntryRow stop(const CurrentUser& user, long long timer_id, const std::optional<std::string>& description);
    std::vector<ActiveTimer> active(const CurrentUser& user);

    store::TimeEntryRow log(const CurrentUser& user, const ManualLog& log);
    void delete_entry(const CurrentUser& user, long long entry_id);
    std::vector<std::pair<std::string, long long>> daily_summary(const CurrentUser& user);

    FolderTimeSummary folder_summary(long long folder_id);
    store::HourPackRow add_hour_pack(const CurrentUser& user, long long folder_id, double hours,
                                     const std::optional<std::string>& notes);

private:
    store::Database& m_db;
};

}  // namespace tarnel::services
