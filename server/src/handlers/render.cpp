/*
 * Builds the small JSON replies and the user object that several handlers share.
 */
#include "handlers/render.hpp"

#include "core/json_fields.hpp"

namespace tarnel::handlers {

http::Response ok(const boost::json::value& body) { return http::Response::json(200, json::serialize(body)); }

http::Response created(const boost::json::value& body) { return http::Response::json(201, json::serialize(body)); }

// Answers 202 because the job has been accepted but not yet carried out; the id identifies it.
http::Response job_queued(long long job_id) {
    return http::Response::json(202, json::serialize(boost::json::object{{"job_id", job_id}, {"status", "queued"}}));
}

// Timestamps go out as stored, unlike in the admin view of a user, and a missing name or plan
// becomes null.
boost::json::object user_json(const store::UserRow& user) {
    return {{"id", user.id},
            {"name", nullable(user.name)},
            {"email", user.email},
            {"role", user.role},
            {"is_suspended", user.is_suspended},
            {"awaiting_approval", user.awaiting_approval},
            {"plan_id", nullable(user.plan_id)},
            {"created_at", user.created_at},
            {"updated_at", user.updated_at}};
}

}  // namespace tarnel::handlers
