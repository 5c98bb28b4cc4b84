/*
 * Works out which caps apply to a user and refuses what would pass them. limits_for() merges the
 * user's own values with those of the plan, and the checks for counts and file sizes build on its
 * result, as does the summary from usage_of(). The checks use the caller's session, so they see
 * the state of the transaction they guard.
 */
#include "services/limits_service.hpp"

#include "core/app_error.hpp"
#include "store/plan_repo.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {
namespace {

// -1 and NULL both mean unlimited.
std::optional<long long> cap(std::optional<long long> value) {
    if (!value || *value < 0) return std::nullopt;
    return value;
}

std::optional<long long> pick(std::optional<long long> override_value, std::optional<long long> plan_value) {
    // An override that is present wins even when it lifts the cap: an override of -1 over a plan
    // value of 5 gives unlimited, while a NULL override falls back to 5.
    return override_value ? cap(override_value) : cap(plan_value);
}

}  // namespace

LimitsService::LimitsService(store::Database& db) : m_db(db) {}

EffectiveLimits LimitsService::limits_for(soci::session& sql, long long user_id) {
    auto [plan, own] = store::user_limits::sources(sql, user_id);
    return EffectiveLimits{pick(own.max_folders, plan.max_folders), pick(own.max_file_size_mb, plan.max_file_size_mb),
                           pick(own.max_tasks, plan.max_tasks), pick(own.max_notes, plan.max_notes)};
}

void LimitsService::check_can_create(soci::session& sql, long long user_id, CountedResource resource,
                                     long long adding) {
    auto limits = limits_for(sql, user_id);
    std::optional<long long> max;
    long long used = 0;
    const char* message = "";
    switch (resource) {
        case CountedResource::folders:
            max = limits.max_folders;
            // Records are counted only when there is a cap to compare with, which spares unlimited
            // users the query.
            if (max) used = store::usage::folders(sql, user_id);
            message = "limit.folders";
            break;
        case CountedResource::tasks:
            max = limits.max_tasks;
            if (max) used = store::usage::tasks(sql, user_id);
            message = "limit.tasks";
            break;
        case CountedResource::notes:
            max = limits.max_notes;
            if (max) used = store::usage::notes(sql, user_id);
            message = "limit.notes";
            break;
    }
    // Reaching the cap is allowed, passing it is not: with a cap of 5 and 4 in use, adding 1
    // passes and adding 2 is refused.
    if (max && used + adding > *max) fail(ErrorKind::limit_exceeded, "limit_exceeded", message);
}

std::optional<std::int64_t> LimitsService::max_file_size_bytes(soci::session& sql, long long user_id) {
    auto mb = limits_for(sql, user_id).max_file_size_mb;
    if (!mb) return std::nullopt;
    // Widened before multiplying so the product is computed in 64 bits; a cap of 25 gives 26214400
    // bytes.
    return static_cast<std::int64_t>(*mb) * 1024 * 1024;
}

void LimitsService::check_file_size(soci::session& sql, long long user_id, std::int64_t size_bytes) {
    auto max = max_file_size_bytes(sql, user_id);
    if (max && size_bytes > *max) fail(ErrorKind::limit_exceeded, "limit_exceeded", "limit.file_size");
}

LimitsUsage LimitsService::usage_of(long long user_id) {
    return m_db.read([&](soci::session& sql) {
        LimitsUsage out;
        auto user = store::users::find_by_id(sql, user_id);
        if (!user) fail(ErrorKind::unauthorized, "auth.required");
        out.role = user->role;
        if (user->plan_id) {
            // The name stays empty both for a user without a plan and when the plan's row is not
            // found.
            if (auto plan = store::plans::find(sql, *user->plan_id)) out.plan_name = plan->name;
        }
        out.usage = Usage{store::usage::folders(sql, user_id), store::usage::tasks(sql, user_id),
                          store::usage::notes(sql, user_id)};
        out.limits = limits_for(sql, user_id);
        return out;
    });
}

}  // namespace tarnel::services
