/*
 * Exposes timers, logged time and hour packs over HTTP, with the time service doing the work and
 * the time renderers shaping the answers. Starting, stopping and logging act for the current user,
 * while a folder's summary is asked for by folder alone. Time can be logged by hand through two
 * endpoints that share one parser and differ in where the tracked item comes from: the body or the
 * path.
 */
#include "handlers/time_handlers.hpp"

#include "core/app_error.hpp"
#include "core/json_fields.hpp"
#include "handlers/render.hpp"
#include "handlers/time_render.hpp"
#include "services/time_service.hpp"

namespace tarnel::handlers {

using http::Access;
using http::RouteContext;

namespace {

// Only 201 is told apart; any other status passed in is answered as a plain 200.
http::Response entry_answer(const store::TimeEntryRow& entry, int status) {
    boost::json::object body{{"time_entry", time_entry_json(entry)}};
    return status == 201 ? created(body) : ok(body);
}

// Fills in the times and the description. The empty type and the id 0 are placeholders, and both
// callers must set them before logging. The values in braces are evaluated left to right, so a
// missing `start_time` is reported before a missing `end_time`.
services::ManualLog manual_log(const json::Fields& fields) {
    return {{}, 0, fields.required_string("start_time"), fields.required_string("end_time"),
            fields.optional_string("description")};
}

}  // namespace

void register_time_routes(http::Router& router, Services& services) {
    auto& time = services.time;

    router.add("POST", "/api/timers/start", {Access::signed_in}, [&time](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto started = time.start(ctx.current_user(), fields.required_string("trackable_type"),
                                  fields.required_int("trackable_id"), fields.optional_string("description"));
        boost::json::object answer{{"timer", active_timer_json(started.timer)}};
        // The service tells whether it made a timer: 201 if so, 200 if it answered with one
        // without creating it. The body is the same in both cases.
        return started.created ? created(answer) : ok(answer);
    });

    router.add("POST", "/api/timers/{id}/stop", {Access::signed_in}, [&time](RouteContext& ctx) {
        // The body is parsed even though its one field is optional, so a stop request still goes
        // through the JSON object check.
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        return entry_answer(time.stop(ctx.current_user(), ctx.id_param(), fields.optional_string("description")), 200);
    });

    // Running timers belong to one user, hence `per_user`. The rendered titles and paths come from
    // the workspace, which is named as an area beside the timers.
    router.add("GET", "/api/active-timers",
               {.listing = {.areas = http::timers | http::workspace, .per_user = true}}, [&time](RouteContext& ctx) {
        boost::json::array out;
        for (const auto& timer : time.active(ctx.current_user())) out.push_back(active_timer_json(timer));
        return ok(out);
    });

    router.add("POST", "/api/time-entries", {Access::signed_in}, [&time](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto log = manual_log(fields);
        // The tracked item comes from the body here, and both fields are required.
        log.trackable_type = fields.required_string("trackable_type");
        log.trackable_id = fields.required_int("trackable_id");
        return entry_answer(time.log(ctx.current_user(), log), 201);
    });

    router.add("DELETE", "/api/time-entries/{id}", {Access::signed_in}, [&time](RouteContext& ctx) {
        time.delete_entry(ctx.current_user(), ctx.id_param());
        return ok({{"success", true}});
    });

    router.add("GET", "/api/time-entries/daily-summary", {Access::signed_in}, [&time](RouteContext& ctx) {
        boost::json::object out;
        // One key per day with its seconds as the value. A user with no logged time gets an empty
        // object.
        for (const auto& [day, seconds] : time.daily_summary(ctx.current_user())) out[day] = seconds;
        return ok(out);
    });

    router.add("GET", "/api/folders/{id}/time-summary", {Access::signed_in}, [&time](RouteContext& ctx) {
        // The user is not passed, so the totals cover the folder and not the caller's own share of
        // it.
        auto summary = time.folder_summary(ctx.id_param());
        boost::json::array buckets, entries;
        for (const auto& pack : summary.buckets) buckets.push_back(hour_pack_json(pack));
        // True adds title and user name, since the entries of a folder can concern different items
        // and people.
        for (const auto& entry : summary.entries) entries.push_back(time_entry_json(entry, true));
        return ok({{"total_purchased", summary.total_purchased},
                   {"total_consumed", summary.total_consumed},
                   {"balance", summary.total_purchased - summary.total_consumed},
                   {"total_seconds_consumed", summary.total_consumed},
                   {"buckets", std::move(buckets)},
                   {"entries", std::move(entries)}});
    });

    router.add("POST", "/api/folders/{id}/time-buckets", {Access::writer}, [&time](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto hours = fields.optional_number("hours_purchased");
        // Tests presence only. An amount of 0 gets past this line and is left to the service.
        if (!hours) fail(ErrorKind::bad_request, "Field 'hours_purchased' is required");
        auto pack = time.add_hour_pack(ctx.current_user(), ctx.id_param(), *hours, fields.optional_string("notes"));
        return created({{"bucket", hour_pack_json(pack)}});
    });

    router.add("POST", "/api/folders/{id}/manual-log", {Access::signed_in}, [&time](RouteContext& ctx) {
        auto body = json::parse_object(ctx.request.body);
        json::Fields fields(body);
        auto log = manual_log(fields);
        // Type and id come from the address, and the flag tells the service so. A `trackable_type`
        // in the body is not read.
        log.trackable_type = "folder";
        log.trackable_id = ctx.id_param();
        log.trackable_in_path = true;
        return entry_answer(time.log(ctx.current_user(), log), 201);
    });
}

}  // namespace tarnel::handlers
