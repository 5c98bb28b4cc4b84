#pragma once
// The one place where errors become HTTP answers: {"error": "..."} (plus "message" for limit
// refusals), in the request's language.

#include "core/app_error.hpp"
#include "http/message.hpp"

namespace tarnel::http {

Response error_response(const AppError& error, Lang lang);
Response error_response(ErrorKind kind, std::string_view text, Lang lang);

}  // namespace tarnel::http
