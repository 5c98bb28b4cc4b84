/*
 * Lists and changes plans and accounts for administrators through the store repositories. Each
 * change runs its lookups, refusals and writes in one transaction, so a fail partway leaves
 * nothing half done. Two rules span the methods: a default plan loses its mark only when another
 * plan takes it, and an active admin cannot be removed if no other is left. Results are read back
 * from the store before they are returned.
 */
#include "services/admin_service.hpp"

#include <algorithm>

#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "store/account_admin_repo.hpp"

namespace tarnel::services {
namespace {

// An absent limit passes, and so does -1 or anything above it; -2 is refused.
void check_limits(const store::LimitValues& limits) {
    for (auto value : {limits.max_folders, limits.max_file_size_mb, limits.max_tasks, limits.max_notes}) {
        if (value && *value < -1) fail(ErrorKind::bad_request, "admin.limit_invalid");
    }
}

ManagedUser managed(soci::session& sql, const store::UserRow& user) {
    // The overrides are returned as stored, not merged with the plan's limits.
    ManagedUser out{user, std::nullopt, store::user_limits::find(sql, user.id)};
    if (user.plan_id) out.plan = store::plans::find(sql, *user.plan_id);
    return out;
}

}  // namespace

AdminService::AdminService(store::Database& db) : m_db(db) {}

std::vector<store::PlanRow> AdminService::plans() {
    auto rows = m_db.read([&](soci::session& sql) { return store::plans::all(sql); });
    // Names compare byte by byte, so "Zebra" comes before "apple"; equal names keep the order of
    // the query.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return rows;
}

store::PlanRow AdminService::create_plan(const PlanInput& input) {
    check_limits(input.limits);
    return m_db.transaction([&](soci::session& sql) {
        auto now = now_iso();
        store::PlanRow row{0, input.name, input.is_default, input.limits, now, now};
        row.id = store::plans::insert(sql, row, now);
        // Runs after the insert because the new row's id is what spares it from the clearing.
        if (row.is_default) store::plans::clear_default_except(sql, row.id, now);
        return *store::plans::find(sql, row.id);
    });
}

store::PlanRow AdminService::update_plan(long long id, const PlanInput& input) {
    check_limits(input.limits);
    return m_db.transaction([&](soci::session& sql) {
        auto row = store::plans::find(sql, id);
        if (!row) fail(ErrorKind::not_found, "request.not_found");
        // To change the default, mark another plan instead; that update clears this one.
        if (row->is_default && !input.is_default) fail(ErrorKind::unprocessable, "admin.default_plan_stays");
        auto now = now_iso();
        row->name = input.name;
        row->limits = input.limits;
        row->is_default = input.is_default;
        store::plans::update(sql, *row, now);
        if (row->is_default) store::plans::clear_default_except(sql, id, now);
        return *store::plans::find(sql, id);
    });
}

void AdminService::delete_plan(long long id) {
    m_db.transaction([&](soci::session& sql) {
        auto row = store::plans::find(sql, id);
        if (!row) fail(ErrorKind::not_found, "request.not_found");
        if (row->is_default) fail(ErrorKind::unprocessable, "admin.default_plan_delete");
        // The plan being deleted is not the default here, so the fallback is a different plan.
        // Without a default, its users end up with no plan. They are moved before the row goes.
        auto fallback = store::plans::find_default(sql);
        store::plans::move_users(sql, id, fallback ? std::optional<long long>(fallback->id) : std::nullopt, now_iso());
        store::plans::remove(sql, id);
    });
}

std::vector<ManagedUser> AdminService::users() {
    return m_db.read([&](soci::session& sql) {
        std::vector<ManagedUser> out;
        for (const auto& user : store::accounts::all(sql)) out.push_back(managed(sql, user));
        return out;
    });
}

ManagedUser AdminService::update_user(const CurrentUser& actor, long long id, const UserChange& change) {
    return m_db.transaction([&](soci::session& sql) {
        auto user = store::users::find_by_id(sql, id);
        if (!user) fail(ErrorKind::not_found, "request.not_found");
        auto role = change.role.value_or(user->role);
        bool suspended = change.suspended.value_or(user->is_suspended);
        // An absent change keeps the plan; an engaged nullopt takes it away and skips the lookup
        // below.
        auto plan_id = change.plan_id ? *change.plan_id : user->plan_id;
        if (plan_id && !store::plans::find(sql, *plan_id)) fail(ErrorKind::unprocessable, "admin.unknown_plan");

        // True only for an admin who is active now: demoting an already suspended admin does not
        // count as a loss.
        bool loses_admin = user->role == "admin" && !user->is_suspended && (role != "admin" || suspended);
        if (loses_admin && id == actor.id) fail(ErrorKind::unprocessable, "admin.not_yourself");
        if (loses_admin && store::accounts::other_active_admins(sql, id) == 0) {
            fail(ErrorKind::unprocessable, "admin.last_admin");
        }

        auto now = now_iso();
        store::accounts::update(sql, id, role, suspended, plan_id, now);
        // Sessions end only on the step from active to suspended, not when a suspended account is
        // edited again.
        if (suspended && !user->is_suspended) store::accounts::end_sessions(sql, id);

        auto limits = store::user_limits::find(sql, id);
        if (change.max_folders) limits.max_folders = *change.max_folders;
        if (change.max_file_size_mb) limits.max_file_size_mb = *change.max_file_size_mb;
        if (change.max_tasks) limits.max_tasks = *change.max_tasks;
        if (change.max_notes) limits.max_notes = *change.max_notes;
        // Checks the merged values. A refusal here also undoes the account update above, since
        // both share the transaction.
        check_limits(limits);
        store::user_limits::put(sql, id, limits, now);
        return managed(sql, *store::users::find_by_id(sql, id));
    });
}

}  // namespace tarnel::services
