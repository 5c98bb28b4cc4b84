#pragma once
// Turns one request into one response: CORS, route lookup, session and role checks, the handler,
// and the mapping of every failure to an error answer. Requests outside /api/ go to the client's
// static files.

#include <functional>
#include <optional>
#include <string_view>

#include "http/answer_cache.hpp"
#include "http/router.hpp"
#include "http/static_files.hpp"

namespace tarnel::http {

// The revisions of the given data areas as one tag text, or nullopt when they cannot be read.
using RevisionSource = std::function<std::optional<std::string>(unsigned areas)>;

// Resolves a bearer token to its user; raises AppError (401 unknown/expired, 403 suspended).
using Authenticator = std::function<CurrentUser(std::string_view token)>;

class Dispatcher {
public:
    // `revisions` tags listings (none tagged when empty); `answers` keeps the answers of
    // listings marked `kept` (none kept when null).
    Dispatcher(const Router& router, Authenticator authenticate, const StaticFiles* client,
               RevisionSource revisions = {}, AnswerCache* answers = nullptr);

    Response dispatch(const Request& request) const;
    // The largest body the request's route takes (checked while the body arrives).
    std::size_t body_limit(std::string_view method, std::string_view path) const;
    // True for requests whose handling never blocks (static files, health, preflights).
    bool runs_inline(const Request& request) const;
    // True for requests whose route hashes passwords (they run on their own pool).
    bool hashes_passwords(const Request& request) const;

private:
    Response dispatch_api(const Request& request) const;
    CurrentUser authenticate(const Request& request, const Route& route) const;
    Response run(const Route& route, RouteContext& context) const;

    const Router& m_router;
    Authenticator m_authenticate;
    const StaticFiles* m_client;
    RevisionSource m_revisions;
    AnswerCache* m_answers;
};

}  // namespace tarnel::http
