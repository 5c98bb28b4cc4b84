/*
 * Registers two routes for signed-in users, one that stores a setting and one that reports usage
 * beside the plan's limits. Both act on the user of the request context, not on an id from the
 * request.
 */
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "handlers/workspace_handlers.hpp"
#include "services/limits_service.hpp"
#include "services/settings_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;


// The handlers keep references to the services, so `services.settings` and `services.limits` must
// outlive the router's use of them.
void register_account_routes(http::Router& router, Services& services) {
    auto& settings = services.settings;
    auto& limits = services.limits;

    router.add("POST", "/api/users/settings", {Access::signed_in}, [&settings](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        if (!fields.has("setting_value")) fields.required_string("setting_value");  // names the missing field
        // Both fields are read as arguments of one call, and C++ doesn't fix which is read first.
        auto setting = settings.put(ctx.current_user(), fields.required_string("setting_key"),
                                    fields.optional_string("setting_value"));
        // The answer is built from what put() returned, not from the request body.
        return ok({{"setting", {{"setting_key", setting.key}, {"setting_value", nullable(setting.value)}}}});
    });

    router.add("GET", "/api/user/limits-usage", {Access::signed_in}, [&limits](RouteContext& ctx) {
        auto usage = limits.usage_of(ctx.current_user().id);
        return ok({{"role", usage.role},
                   {"plan_name", nullable(usage.plan_name)},
                   {"usage", {{"folders", usage.usage.folders}, {"tasks", usage.usage.tasks}, {"notes", usage.usage.notes}}},
                   {"limits",
                    {{"max_folders", nullable(usage.limits.max_folders)},
                     {"max_file_size_mb", nullable(usage.limits.max_file_size_mb)},
                     {"max_tasks", nullable(usage.limits.max_tasks)},
                     {"max_notes", nullable(usage.limits.max_notes)}}}});
    });
}

}  // namespace tarnel::handlers
