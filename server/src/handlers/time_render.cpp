/*
 * Converts time entries, running timers and hour packs into JSON objects, turning stored times
 * into local ISO form on the way. Optional values mostly appear as null, so clients find the same
 * keys each time; the extra context of an entry and the container path of a timer are the
 * exceptions and are left out instead.
 */
#include "handlers/time_render.hpp"

#include "core/clock.hpp"
#include "handlers/render.hpp"

namespace tarnel::handlers {

boost::json::object time_entry_json(const store::TimeEntryRow& entry, bool with_context) {
    boost::json::object out{{"id", entry.id},
                            {"description", nullable(entry.description)},
                            {"start_time", stored_to_local_iso(entry.start_time)},
                            {"end_time", stored_to_local_iso(entry.end_time)},
                            {"duration", entry.duration},
                            {"trackable_type", entry.trackable_type},
                            {"trackable_id", entry.trackable_id},
                            {"user_id", nullable(entry.user_id)}};
    // Without the flag the two keys are missing, not null. Callers that omit the argument get this
    // shorter form.
    if (with_context) {
        out["title"] = entry.title;
        out["user_name"] = entry.user_name;
    }
    return out;
}

// Combines the stored timer row with what the service worked out around it, such as title and
// completed duration.
boost::json::object active_timer_json(const services::ActiveTimer& timer) {
    boost::json::object out{{"id", timer.timer.id},
                            {"trackable_type", timer.timer.trackable_type},
                            {"trackable_id", timer.timer.trackable_id},
                            {"title", timer.title},
                            {"start_time", stored_to_local_iso(timer.timer.start_time)},
                            {"completed_duration", timer.completed_duration},
                            {"estimated_minutes", timer.estimated_minutes},
                            {"description", nullable(timer.timer.description)}};
    // Added only when there is a path, so a client has to test for the key.
    if (timer.container_path) out["container_path"] = *timer.container_path;
    return out;
}

// The amount is given in seconds, although the request that adds a pack states it in hours.
boost::json::object hour_pack_json(const store::HourPackRow& pack) {
    return {{"id", pack.id},
            {"notes", nullable(pack.notes)},
            {"purchased_at", stored_to_local_iso(pack.purchased_at)},
            {"seconds_purchased", pack.seconds_purchased}};
}

}  // namespace tarnel::handlers
