#pragma once
// The route table: method + path pattern ("/api/folders/{id}/items") → handler, with the access
// each route needs. The dispatcher enforces the access; handlers only parse, call a service and
// render.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/current_user.hpp"
#include "http/message.hpp"

namespace tarnel::http {

enum class Access {
    open,       // no session needed (sign-in, public shares, health)
    signed_in,  // any role
    writer,     // admin or member
    admin,
};

// Parts of the stored data whose revisions the database keeps apart, so that a write to one
// leaves the tags of listings of the others alone.
enum DataArea : unsigned {
    workspace = 1,  // folders and their contents, users, logged time
    timers = 2,     // running timers
    shares = 4,
};

struct Listing {
    unsigned areas = 0;     // the data the answer shows (none: not a listing)
    bool per_user = false;  // the answer depends on who asks: the tag names the user
    // The answer depends only on the path and the data: it is kept and answered again until
    // the data changes (big listings).
    bool kept = false;
};

struct RouteContext {
    const Request& request;
    std::map<std::string, std::string> params;
    const CurrentUser* user = nullptr;  // set for every access but `open`

    Lang lang() const { return request.lang(); }
    const CurrentUser& current_user() const;
    // A path parameter as a positive integer id; anything else is a record that does not exist.
    std::int64_t id_param(const std::string& name = "id") const;
    const std::string& param(const std::string& name) const;
};

using Handler = std::function<Response(RouteContext&)>;

struct RouteOptions {
    Access access = Access::signed_in;
    // Cheap, non-blocking handlers run on the network thread.
    bool runs_inline = false;
    // Also accept the session token as `?token=` (document links opened by the browser itself).
    bool token_in_query = false;
    // Bodies above this are refused with 413 before they are held in memory; 0 is the access's
    // default (k_open_body_bytes for routes anyone may call, k_signed_in_body_bytes otherwise).
    // Uploads raise it.
    std::size_t max_body_bytes = 0;
    // Listings the client reloads: tagged with the revision of the data they show, answered
    // with 304 when the client already holds that revision.
    Listing listing = {};
    // Checks or makes password hashes (~0.2 s of a core each): runs on the small hashing pool,
    // so that a flood of sign-ins or registrations cannot occupy every worker.
    bool hashes_passwords = false;
};

// Bodies a stranger may send: sign-in, registration, a share's password.
constexpr std::size_t k_open_body_bytes = 64 * 1024;
constexpr std::size_t k_signed_in_body_bytes = 1024 * 1024;

struct Route {
    std::string method;
    std::string pattern;
    RouteOptions options;
    Handler handler;
    std::vector<std::string> segments;
};

struct RouteMatch {
    const Route* route = nullptr;
    std::map<std::string, std::string> params;
    bool path_known = false;  // some route has this path with another method
};

class Router {
public:
    void add(std::string method, std::string pattern, RouteOptions options, Handler handler);
    RouteMatch match(std::string_view method, std::string_view path) const;
    // The largest body `method path` takes: its route's limit, k_open_body_bytes without a route.
    std::size_t body_limit(std::string_view method, std::string_view path) const;
    const std::vector<Route>& routes() const { return m_routes; }

private:
    std::vector<Route> m_routes;
};

}  // namespace tarnel::http
