/*
 * Builds the JSON body, status and retry header from an error's kind, text and detail. The
 * overload without an AppError wraps its arguments in one, so both give the same shape.
 */
#include "http/error_mapper.hpp"

#include "core/json_fields.hpp"

namespace tarnel::http {

Response error_response(const AppError& error, Lang lang) {
    boost::json::object body;
    if (error.kind() == ErrorKind::limit_exceeded) {
        body["error"] = "limit_exceeded";
        // Here "error" is a fixed, untranslated code that a client can compare, and the readable
        // text moves to "message", with the detail preferred over the general text.
        body["message"] = translate(error.detail().empty() ? error.text() : error.detail(), lang);
    } else {
        body["error"] = translate(error.text(), lang);
        if (!error.detail().empty()) body["message"] = translate(error.detail(), lang);
        if (error.kind() == ErrorKind::password_required) body["password_required"] = true;
    }
    auto response = Response::json(http_status(error.kind()), json::serialize(body));
    // Attempt windows (sign-in, share passwords, public prints) last 15 minutes at most.
    if (error.kind() == ErrorKind::rate_limited) {
        response.header("retry-after", std::to_string(error.retry_after() > 0 ? error.retry_after() : 900));
    }
    return response;
}

Response error_response(ErrorKind kind, std::string_view text, Lang lang) {
    return error_response(AppError(kind, std::string(text)), lang);
}

}  // namespace tarnel::http
