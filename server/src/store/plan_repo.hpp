#pragma once
// Plans, per-user limit overrides and the usage counts the limits are checked against.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"

namespace tarnel::store {

// Limit values as stored: nullopt (NULL) or -1 mean unlimited.
struct LimitValues {
    std::optional<long long> max_folders;
    std::optional<long long> max_file_size_mb;
    std::optional<long long> max_tasks;
    std::optional<long long> max_notes;
};

struct PlanRow {
    long long id = 0;
    std::string name;
    bool is_default = false;
    LimitValues limits;
    std::string created_at;
    std::string updated_at;
};

namespace plans {
std::vector<PlanRow> all(soci::session& sql);
std::optional<PlanRow> find(soci::session& sql, long long id);
std::optional<PlanRow> find_default(soci::session& sql);
long long insert(soci::session& sql, const PlanRow& plan, const std::string& now);
void update(soci::session& sql, const PlanRow& plan, const std::string& now);
void remove(soci::session& sql, long long id);
void clear_default_except(soci::session& sql, long long keep_id, const std::string& now);
// Users of `from_plan` move to `to_plan` (nullopt: no plan).
void move_users(soci::session& sql, long long from_plan, std::optional<long long> to_plan, const std::string& now);
}  // namespace plans

namespace user_limits {
// The user's overrides; an absent row gives all nullopt.
LimitValues find(soci::session& sql, long long user_id);

// What decides a user's limits: the values of the user's plan and the user's own overrides.
struct Sources {
    LimitValues plan;
    LimitValues own;
};
// One read of both; an unknown user or plan gives all nullopt.
Sources sources(soci::session& sql, long long user_id);
// Replaces the overrides; all nullopt removes the row.
void put(soci::session& sql, long long user_id, const LimitValues& limits, const std::string& now);
}  // namespace user_limits

namespace usage {
// Live (not trashed) records created by the user.
long long folders(soci::session& sql, long long user_id);
long long tasks(soci::session& sql, long long user_id);
long long notes(soci::session& sql, long long user_id);
}  // namespace usage

}  // namespace tarnel::store
