#pragma once
// The one error type that crosses layers on a request's path. Services and repositories raise it;
// http/error_mapper.cpp alone turns it into an HTTP answer.

#include <stdexcept>
#include <string>

namespace tarnel {

enum class ErrorKind {
    bad_request,     // 400: malformed body, wrong types, missing fields
    unauthorized,    // 401: no or invalid session, wrong credentials
    password_required,  // 401 with password_required: a protected share without its password
    forbidden,       // 403: role or suspended account
    limit_exceeded,  // 403 with error "limit_exceeded" and a message
    not_found,       // 404
    method_not_allowed,  // 405
    conflict,        // 409: duplicates
    too_large,       // 413
    unprocessable,   // 422: well-formed but refers to something unusable
    rate_limited,    // 429
    unavailable,     // 503
    storage_full,    // 507: the disk (or quota) has no room for a document
    internal,        // 500: our fault, never the client's
};

int http_status(ErrorKind kind);

// `text` is either a message key of the server's catalog (core/messages.cpp), translated into the
// request's language, or a literal text. `detail` is the `message` field some answers carry
// (limit refusals), also translatable.
class AppError : public std::runtime_error {
public:
    AppError(ErrorKind kind, std::string text, std::string detail = {})
        : std::runtime_error(text), m_kind(kind), m_text(std::move(text)), m_detail(std::move(detail)) {}

    ErrorKind kind() const { return m_kind; }
    const std::string& text() const { return m_text; }
    const std::string& detail() const { return m_detail; }
    // For rate_limited: seconds until a new attempt may succeed (0: not known).
    long long retry_after() const { return m_retry_after; }
    AppError& retry_after(long long seconds) {
        m_retry_after = seconds;
        return *this;
    }

private:
    ErrorKind m_kind;
    std::string m_text;
    std::string m_detail;
    long long m_retry_after = 0;
};

[[noreturn]] inline void fail(ErrorKind kind, std::string text, std::string detail = {}) {
    throw AppError(kind, std::move(text), std::move(detail));
}

[[noreturn]] inline void fail_rate_limited(std::string text, long long retry_after_seconds) {
    throw AppError(ErrorKind::rate_limited, std::move(text)).retry_after(retry_after_seconds);
}

}  // namespace tarnel
