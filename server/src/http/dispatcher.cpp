/*
 * Under /api, dispatch() hands a routed request to dispatch_api(), which checks the body size,
 * then the session, then the role, and leaves the answer to run(), where revision tags, kept
 * answers and compression are handled. Failures on that path travel as exceptions and become
 * ordinary responses in dispatch_api(), so the CORS headers, metrics and debug line added
 * afterwards in dispatch() cover them too. runs_inline(), hashes_passwords() and dispatch() read
 * the match that route() fills, so route() comes first. The metrics members are read without a
 * lock, so use_metrics() belongs before the first request.
 */
#include "http/dispatcher.hpp"

#include <spdlog/spdlog.h>

#include <chrono>

#include "http/compression.hpp"
#include "http/error_mapper.hpp"
#include "http/validators.hpp"

namespace tarnel::http {
namespace {

// The slash in the prefix keeps a path such as "/apix" out of the API and with the static files.
bool is_api(std::string_view path) {
    return path == "/api" || path.starts_with("/api/");
}

void add_cors(Response& response) {
    response.headers["access-control-allow-origin"] = "*";
    response.headers["access-control-expose-headers"] = "Content-Disposition, Content-Length";
}

Response preflight() {
    auto r = Response::no_content();
    r.header("access-control-allow-methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS")
        .header("access-control-allow-headers",
                "Authorization, Content-Type, Accept, Accept-Language, X-Share-Password")
        .header("access-control-max-age", "86400");
    return r;
}

// The scheme is compared without regard to case, so "bearer abc" yields "abc". Another scheme, or
// "Bearer " with nothing after it, counts as no token at all.
std::optional<std::string> bearer_token(const Request& request) {
    const auto* auth = request.header("authorization");
    if (!auth) return std::nullopt;
    std::string_view value(*auth);
    constexpr std::string_view prefix = "Bearer ";
    if (value.size() <= prefix.size()) return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return std::nullopt;
        }
    }
    return std::string(value.substr(prefix.size()));
}

}  // namespace

// The router is held by reference and the client files and kept answers by plain pointer, so all
// of them must outlive the dispatcher. Both pointers may be null.
Dispatcher::Dispatcher(const Router& router, Authenticator authenticate, const StaticFiles* client,
                       RevisionSource revisions, AnswerCache* answers)
    : m_router(router),
      m_authenticate(std::move(authenticate)),
      m_client(client),
      m_revisions(std::move(revisions)),
      m_answers(answers) {}

std::size_t Dispatcher::body_limit(std::string_view method, std::string_view path) const {
    return is_api(path) ? m_router.body_limit(method, path) : k_open_body_bytes;
}

RoutedRequest Dispatcher::route(Request request) const {
    // The request moves first and is matched through `r`, because the parameter is empty after the
    // move.
    RoutedRequest routed{std::move(request), {}};
    const auto& r = routed.request;
    // A preflight is left unmatched on purpose: dispatch() answers it for any API path without
    // looking at a route.
    if (r.method != "OPTIONS" && is_api(r.path)) routed.match = m_router.match(r.method, r.path);
    return routed;
}

void Dispatcher::use_metrics(metrics::Registry* registry, std::function<Response(const Request&)> page) {
    m_metrics = registry;
    m_metrics_page = std::move(page);
}

// An API request without a route runs inline as well, since its answer is a ready-made error and
// no handler is called.
bool Dispatcher::runs_inline(const RoutedRequest& routed) {
    const auto& request = routed.request;
    if (request.path == "/metrics") return false;  // asks the database
    if (request.method == "OPTIONS" || !is_api(request.path)) return true;
    return !routed.match.route || routed.match.route->options.runs_inline;
}

bool Dispatcher::hashes_passwords(const RoutedRequest& routed) {
    return routed.match.route && routed.match.route->options.hashes_passwords;
}

Response Dispatcher::dispatch(RoutedRequest& routed) const {
    const auto& request = routed.request;
    auto started = std::chrono::steady_clock::now();
    Response response;
    // The label stays one of a few fixed texts or a registered pattern, never the requested path,
    // so unknown paths cannot multiply the metrics' series.
    std::string_view route = "static";
    if (!is_api(request.path)) {
        if (request.path == "/metrics" && m_metrics_page && request.method == "GET") {
            route = "/metrics";
            response = m_metrics_page(request);
        } else if (request.path == "/" || request.path == "/app") {
            response.status = 302;
            response.headers["location"] = "/app/";
        } else if (m_client && (request.method == "GET" || request.method == "HEAD")) {
            response = m_client->serve(request);
        } else {
            response = error_response(ErrorKind::not_found, "request.not_found", request.lang());
        }
    } else {
        // dispatch_api() replaces this label once it has a route. Preflights, unknown paths and
        // wrong methods keep it.
        route = "unmatched";
        response = request.method == "OPTIONS" ? preflight() : dispatch_api(routed, route);
        // Added after the answer is complete, so error answers carry the headers too and a browser
        // client on another origin can read them.
        add_cors(response);
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (m_metrics) m_metrics->observe_request(request.method, route, response.status, seconds);
    if (spdlog::should_log(spdlog::level::debug)) {
        spdlog::debug("{} {} {} {:.1f}ms", request.method, redact_target(request.target), response.status,
                      seconds * 1000);
    }
    return response;
}

CurrentUser Dispatcher::authenticate(const Request& request, const Route& route) const {
    auto token = bearer_token(request);
    // The query is consulted only on routes that opt in, and a usable Authorization header wins
    // over it. An empty token, as in "?token=", is refused below like a missing one.
    if (!token && route.options.token_in_query) token = request.query_param("token");
    if (!token || token->empty()) fail(ErrorKind::unauthorized, "auth.required");
    return m_authenticate(*token);
}

// The handler's answer, compressed for the client unless it runs on a network thread; a
// listing's answer tagged with its data's revision, or a 304 when the client holds that one.
Response Dispatcher::run(const Route& route, RouteContext& context) const {
    const auto& options = route.options;
    // Inline routes stay uncompressed, so the network thread spends no time on it.
    auto encoding = options.runs_inline ? Encoding::identity : preferred_encoding(context.request.header("accept-encoding"));
    std::optional<std::string> tag;
    if (options.listing.areas != 0 && m_revisions) {
        // Read before the answer is built: a write committed meanwhile may show in it, but then
        // the next request reads a newer revision and gets the answer anew.
        if (auto revision = m_revisions(options.listing.areas)) {
            tag = "W/\"" + *revision;
            // The user's id becomes part of the tag where answers differ by user: revision "12"
            // for user 7 gives W/"12.u7". Without it, two users would share one tag for different
            // data. current_user() throws 401 if the route let the request in without a session.
            if (options.listing.per_user) tag->append(".u").append(std::to_string(context.current_user().id));
            tag->push_back('"');
        }
    }
    Response response;
    const auto* if_none_match = context.request.header("if-none-match");
    // Compared before the handler is called, so a client that is up to date costs a revision
    // lookup and no listing.
    if (tag && if_none_match && etag_matches(*if_none_match, *tag)) {
        response.status = 304;
    } else if (tag && options.listing.kept && m_answers) {
        // The tag and the coding are passed along with the path, since the same path has a
        // different body for each. The handler goes in as a callback and needs `context` only
        // during this call.
        response = m_answers->answer(context.request.path, *tag, encoding, [&] { return route.handler(context); });
    } else {
        response = route.handler(context);
        compress_response(response, encoding);
    }
    // Other statuses get no tag, or a client could later revalidate an error and be told that it
    // is still current.
    if (tag && (response.status == 200 || response.status == 304)) {
        response.headers["etag"] = *tag;
        // Kept by the browser, and asked again each time with the tag it holds.
        response.headers["cache-control"] = "private, no-cache";
    }
    // Set even when the body went out uncompressed, because the choice depended on the header
    // either way and a shared cache has to know that.
    if (!options.runs_inline) response.headers["vary"] = "Accept-Encoding";
    return response;
}

// Everything that can refuse the request sits inside the try block, so fail() at any depth ends in
// one of the two handlers below.
Response Dispatcher::dispatch_api(RoutedRequest& routed, std::string_view& route_label) const {
    const auto& request = routed.request;
    auto& match = routed.match;
    auto lang = request.lang();
    try {
        if (!match.route) {
            // The path exists under another method, which is a 405 and not a 404.
            if (match.path_known)
                return error_response(ErrorKind::method_not_allowed, "request.method_not_allowed", lang);
            return error_response(ErrorKind::not_found, "request.not_found", lang);
        }
        const auto& route = *match.route;
        route_label = route.pattern;
        // Routes that take more than the usual body take uploads.
        struct UploadInFlight {
            metrics::Registry* registry;
            // A null registry turns the guard into a no-op. Otherwise the destructor balances the
            // count on every way out, including the exceptions thrown by the checks and the
            // handler below.
            explicit UploadInFlight(metrics::Registry* r) : registry(r) {
                if (registry) registry->upload_started();
            }
            ~UploadInFlight() {
                if (registry) registry->upload_finished();
            }
        } upload(route.options.max_body_bytes > RouteOptions{}.max_body_bytes ? m_metrics : nullptr);
        // Both tests are needed: a refused body was dropped on arrival, so its size no longer
        // shows that it was too large.
        if (request.body_refused || request.body.size() > route.options.max_body_bytes) {
            fail(ErrorKind::too_large, "request.too_large");
        }
        // The parameters are moved out of the match, so a routed request can be dispatched only
        // once with them intact.
        RouteContext context{request, std::move(match.params), nullptr};
        std::optional<CurrentUser> user;
        if (route.options.access != Access::open) {
            user = authenticate(request, route);
            // The context points at the local `user`, which therefore has to stay alive until
            // run() returns. On open routes the pointer stays null.
            context.user = &*user;
            if (route.options.access == Access::writer && !user->is_writer()) {
                fail(ErrorKind::forbidden, "request.read_only");
            }
            if (route.options.access == Access::admin && !user->is_admin()) {
                fail(ErrorKind::forbidden, "request.admin_only");
            }
        }
        return run(route, context);
    } catch (const AppError& error) {
        // Only internal errors are logged here. The other kinds are refusals that the client is
        // told about in the answer.
        if (error.kind() == ErrorKind::internal) {
            spdlog::error("{} {}: {}", request.method, redact_target(request.target), error.text());
        }
        return error_response(error, lang);
    } catch (const std::exception& e) {
        // The exception's text goes to the log alone, while the client gets a general message that
        // reveals nothing internal.
        spdlog::error("{} {} failed: {}", request.method, redact_target(request.target), e.what());
        return error_response(ErrorKind::internal, "request.internal", lang);
    }
}

}  // namespace tarnel::http
