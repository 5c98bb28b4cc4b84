#pragma once
// Turns one request into one response: CORS, route lookup, session and role checks, the handler,
// and the mapping of every failure to an error answer. Requests outside /api/ go to the client's
// static files. A request's route is looked up once, when it arrives (route()), and travels with
// it to the worker that handles it.

#include <functional>
#include <optional>
#include <string_view>

#include "http/answer_cache.hpp"
#include "http/router.hpp"
#include "http/static_files.hpp"
#include "metrics/registry.hpp"

namespace tarnel::http {

// The revisions of the given data areas as one tag text, or nullopt when they cannot be read.
using RevisionSource = std::function<std::optional<std::string>(unsigned areas)>;

// Resolves a bearer token to its user; raises AppError (401 unknown/expired, 403 suspended).
using Authenticator = std::function<CurrentUser(std::string_view token)>;

// A request and the route it matched (none outside /api/, for preflights and for unknown paths).
struct RoutedRequest {
    Request request;
    RouteMatch match;
};

class Dispatcher {
public:
    // `revisions` tags listings (none tagged when empty); `answers` keeps the answers of
    // listings marked `kept` (none kept when null).
    Dispatcher(const Router& router, Authenticator authenticate, const StaticFiles* client,
               RevisionSource revisions = {}, AnswerCache* answers = nullptr);

    // Counts every answer by route and status and times it; GET /metrics is answered by `page`.
    void use_metrics(metrics::Registry* registry, std::function<Response(const Request&)> page);

    // The request with its route.
    RoutedRequest route(Request request) const;
    Response dispatch(RoutedRequest& routed) const;
    // The largest body the request's route takes, checked while the body arrives (before the
    // request is whole and routed).
    std::size_t body_limit(std::string_view method, std::string_view path) const;
    // True for requests whose handling never blocks (static files, health, preflights).
    static bool runs_inline(const RoutedRequest& routed);
    // True for requests whose route hashes passwords (they run on their own pool).
    static bool hashes_passwords(const RoutedRequest& routed);

private:
    // `route_label` is set to the matched route's pattern.
    Response dispatch_api(RoutedRequest& routed, std::string_view& route_label) const;
    CurrentUser authenticate(const Request& request, const Route& route) const;
    Response run(const Route& route, RouteContext& context) const;

    const Router& m_router;
    Authenticator m_authenticate;
    const StaticFiles* m_client;
    RevisionSource m_revisions;
    AnswerCache* m_answers;
    metrics::Registry* m_metrics = nullptr;
    std::function<Response(const Request&)> m_metrics_page;
};

}  // namespace tarnel::http
