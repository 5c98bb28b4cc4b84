/*
 * Connects the admin HTTP routes for plans and users to the admin service and renders its results
 * as JSON. A request body becomes json::Fields, from which parse_plan or parse_user_change builds
 * a typed input; a bad field ends the request through fail before the service is called. On the
 * way back plan_json and managed_user_json shape the reply. Parsing of plans and listing of
 * overrides share one key table, k_limit_keys, and reach the matching member through limit_slot.
 */
#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "handlers/workspace_handlers.hpp"
#include "services/admin_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

namespace {

namespace bj = boost::json;

// Each key here needs its own match in limit_slot, which sends a key it doesn't recognise to
// max_notes. A key added only here would overwrite max_notes when a plan is parsed.
const char* const k_limit_keys[] = {"max_folders", "max_file_size_mb", "max_tasks", "max_notes"};

// A limit value: an integer from -1 up; "" and null are "none" (nullopt). `present` tells absent apart.
std::optional<long long> limit_value(const bj::value& value, std::string_view name) {
    // A string of blanks such as "  " trims to empty and counts as none, the same as null.
    if (value.is_null() || (value.is_string() && json::trim(value.as_string()).empty())) return std::nullopt;
    auto number = json::as_int(value);
    // -1 is the lowest value let through, so -2 is refused while -1 and 0 pass. The lines below
    // dereference number, so they rely on fail not returning.
    if (!number || *number < -1) {
        fail(ErrorKind::bad_request, "Field '" + std::string(name) + "' must be an integer from -1, or empty");
    }
    // Too large a number gets a different error kind from a malformed one: it is a valid integer
    // that can't be accepted.
    if (*number > json::k_int32_range.max) {
        fail(ErrorKind::unprocessable, "Field '" + std::string(name) + "' must be at most " +
                                           std::to_string(json::k_int32_range.max));
    }
    return *number;
}

// The pointer refers into the caller's limits object, so it must not outlive it. The last return
// has no test of its own, so pass only keys from k_limit_keys.
std::optional<long long>* limit_slot(store::LimitValues& limits, std::string_view key) {
    if (key == "max_folders") return &limits.max_folders;
    if (key == "max_file_size_mb") return &limits.max_file_size_mb;
    if (key == "max_tasks") return &limits.max_tasks;
    return &limits.max_notes;
}

// Serves both creating and updating a plan, so an update must send the name again. A limit key
// missing from the body leaves that slot as PlanInput initialises it; nothing here marks it as
// "keep the old value".
services::PlanInput parse_plan(const json::Fields& fields) {
    services::PlanInput in;
    in.name = fields.required_text("name", 200);
    for (const char* key : k_limit_keys) {
        if (const auto* value = fields.get(key)) *limit_slot(in.limits, key) = limit_value(*value, key);
    }
    // A null is_default is treated like a missing one. Booleans are taken as they are, and of the
    // numbers only 0 and 1 pass: 1 gives true, 2 is refused.
    if (const auto* value = fields.get("is_default"); value && !value->is_null()) {
        auto number = json::as_int(*value);
        if (value->is_bool()) {
            in.is_default = value->as_bool();
        } else if (number && (*number == 0 || *number == 1)) {
            in.is_default = *number == 1;
        } else {
            fail(ErrorKind::bad_request, "Field 'is_default' must be 1, 0, true or false");
        }
    }
    return in;
}

// Only the keys found in the body are written into the change, so a partial update touches nothing
// else. One bad field fails the whole request before any part of it reaches the service.
services::UserChange parse_user_change(const json::Fields& fields) {
    services::UserChange change;
    if (auto role = fields.optional_string("role")) {
        if (*role != "admin" && *role != "member" && *role != "guest") {
            fail(ErrorKind::bad_request, "Field 'role' must be admin, member or guest");
        }
        change.role = *role;
    }
    if (auto status = fields.optional_string("status")) {
        if (*status != "active" && *status != "suspended") {
            fail(ErrorKind::bad_request, "Field 'status' must be active or suspended");
        }
        change.suspended = *status == "suspended";
    }
    if (const auto* plan = fields.get("plan_id")) {
        // Null or "" assigns an empty optional, which asks for no plan, while an absent key skips
        // this block and leaves plan_id untouched. Unlike in limit_value the string isn't trimmed,
        // so " " goes on to the integer check.
        if (plan->is_null() || (plan->is_string() && plan->as_string().empty())) {
            change.plan_id = std::optional<long long>();
        } else if (auto id = json::as_int(*plan)) {
            change.plan_id = std::optional<long long>(*id);
        } else {
            fail(ErrorKind::bad_request, "Field 'plan_id' must be an integer or null");
        }
    }
    if (const auto* limits = fields.get("limits"); limits && !limits->is_null()) {
        if (!limits->is_object()) fail(ErrorKind::bad_request, "Field 'limits' must be an object");
        const auto& object = limits->as_object();
        // Writes a slot only when its key is present. With {"max_tasks": 50, "max_notes": null},
        // max_tasks becomes 50, max_notes is assigned an empty value, and the two folder and file
        // size slots stay as they were.
        auto read = [&](const char* key, services::OverrideChange& slot) {
            if (const auto* value = object.if_contains(key)) slot = limit_value(*value, key);
        };
        read("max_folders", change.max_folders);
        read("max_file_size_mb", change.max_file_size_mb);
        read("max_tasks", change.max_tasks);
        read("max_notes", change.max_notes);
    }
    return change;
}

// Limits that aren't set go out as null, and is_default as 1 or 0, both of which parse_plan
// accepts back.
bj::object plan_json(const store::PlanRow& plan) {
    return {{"id", plan.id},
            {"name", plan.name},
            {"max_folders", nullable(plan.limits.max_folders)},
            {"max_file_size_mb", nullable(plan.limits.max_file_size_mb)},
            {"max_tasks", nullable(plan.limits.max_tasks)},
            {"max_notes", nullable(plan.limits.max_notes)},
            {"is_default", plan.is_default ? 1 : 0}};
}

bj::object managed_user_json(const services::ManagedUser& m) {
    bj::array overrides;
    // Copied because limit_slot takes a non-const reference and m is const.
    auto limits = m.overrides;
    for (const char* key : k_limit_keys) {
        // Limits without an override get no entry. If only max_folders is set, to 5, the array
        // holds the single pair of limit_key "max_folders" and limit_value 5.
        if (auto value = *limit_slot(limits, key)) overrides.push_back({{"limit_key", key}, {"limit_value", *value}});
    }
    return {{"id", m.user.id},
            {"name", nullable(m.user.name)},
            {"email", m.user.email},
            {"role", m.user.role},
            {"status", m.user.is_suspended ? "suspended" : "active"},
            {"awaiting_approval", m.user.awaiting_approval},
            {"plan_id", nullable(m.user.plan_id)},
            {"plan", m.plan ? bj::value(plan_json(*m.plan)) : bj::value(nullptr)},
            {"limits", std::move(overrides)},
            {"created_at", stored_to_local_iso(m.user.created_at)}};
}

}  // namespace

// The handlers capture the admin service by reference, so services must outlive the router.
void register_admin_routes(http::Router& router, Services& services) {
    auto& admin = services.admin;

    router.add("GET", "/api/admin/plans", {Access::admin}, [&admin](RouteContext&) {
        bj::array out;
        for (const auto& plan : admin.plans()) out.push_back(plan_json(plan));
        return ok(out);
    });

    router.add("POST", "/api/admin/plans", {Access::admin}, [&admin](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        return created({{"plan", plan_json(admin.create_plan(parse_plan(json::Fields(body))))}});
    });

    router.add("PUT", "/api/admin/plans/{id}", {Access::admin}, [&admin](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        return ok({{"plan", plan_json(admin.update_plan(id, parse_plan(json::Fields(body))))}});
    });

    router.add("DELETE", "/api/admin/plans/{id}", {Access::admin}, [&admin](RouteContext& ctx) {
        admin.delete_plan(ctx.id_param());
        return ok({{"success", true}});
    });

    router.add("GET", "/api/admin/users", {Access::admin}, [&admin](RouteContext&) {
        bj::array out;
        for (const auto& user : admin.users()) out.push_back(managed_user_json(user));
        return ok(out);
    });

    router.add("PUT", "/api/admin/users/{id}", {Access::admin}, [&admin](RouteContext& ctx) {
        auto id = ctx.id_param();
        auto body = json::parse_object(ctx.request.body);
        // The acting admin is passed along with the target id, so the service knows both who makes
        // the change and whom it affects.
        auto user = admin.update_user(ctx.current_user(), id, parse_user_change(json::Fields(body)));
        return ok({{"user", managed_user_json(user)}});
    });
}

}  // namespace tarnel::handlers
