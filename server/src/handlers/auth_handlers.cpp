/*
 * Serves registration, login, the signed-in user's own record and the health check. The account
 * handlers read their JSON fields, call the auth service and render the user through user_json.
 * The health handler doesn't touch the auth service; it asks the health service for a state
 * already held in memory.
 */
#include "handlers/auth_handlers.hpp"

#include "core/app_error.hpp"
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "services/auth_service.hpp"
#include "services/health_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

void register_auth_routes(http::Router& router, Services& services) {
    auto& auth = services.auth;

    // Registration and login have to stay open, as the caller has no token before them.
    router.add("POST", "/api/auth/register", {.access = Access::open, .hashes_passwords = true}, [&auth](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto user = auth.register_user(fields.optional_string("name"), fields.required_string("email"),
                                       fields.required_string("password"), ctx.request.remote_address);
        // The client shows this message as it comes, so it says whether the account can sign in yet.
        auto message = user.awaiting_approval ? "auth.registered_awaiting" : "auth.registered";
        // The message is a translation key until translate turns it into text in the language of
        // this request.
        return created({{"message", translate(message, ctx.lang())}, {"user", user_json(user)}});
    });

    router.add("POST", "/api/auth/login", {.access = Access::open, .hashes_passwords = true}, [&auth](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto result = auth.login(fields.required_string("email"), fields.required_string("password"),
                                 ctx.request.remote_address);
        return ok({{"token", result.token}, {"user", user_json(result.user)}});
    });

    router.add("GET", "/api/auth/me", {Access::signed_in}, [&auth](RouteContext& ctx) {
        // Only the id comes from the request's user; the record and the settings come from the
        // auth service.
        auto me = auth.me(ctx.current_user().id);
        auto user = user_json(me.user);
        boost::json::array settings;
        for (const auto& s : me.settings) {
            // A setting without a value stays in the list with null rather than being left out.
            settings.push_back({{"setting_key", s.key}, {"setting_value", nullable(s.value)}});
        }
        // Settings are added to the user object before it is moved into the reply, so they end up
        // inside "user" and not beside it.
        user["settings"] = std::move(settings);
        return ok({{"user", std::move(user)}});
    });
}

void register_health_routes(http::Router& router, Services& services) {
    // Answered on the network thread from the last background read of the database.
    router.add("GET", "/api/health", {Access::open, true}, [&health = services.health](RouteContext&) {
        // When the last read failed, the reply is an error instead of the fixed body below.
        if (!health.database_reachable()) fail(ErrorKind::unavailable, "health.database_unreachable");
        // Written out: the load balancer asks often, and the answer never changes.
        return http::Response::json(200, R"({"status":"ok"})");
    });
}

}  // namespace tarnel::handlers
