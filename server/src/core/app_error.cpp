/*
 * Maps each error kind to its HTTP status; password_required shares 401 with unauthorized, and
 * limit_exceeded shares 403 with forbidden, so the status alone does not tell them apart.
 */
#include "core/app_error.hpp"

namespace tarnel {

int http_status(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::bad_request: return 400;
        case ErrorKind::unauthorized: return 401;
        case ErrorKind::password_required: return 401;
        case ErrorKind::forbidden: return 403;
        case ErrorKind::limit_exceeded: return 403;
        case ErrorKind::not_found: return 404;
        case ErrorKind::method_not_allowed: return 405;
        case ErrorKind::conflict: return 409;
        case ErrorKind::too_large: return 413;
        case ErrorKind::unprocessable: return 422;
        case ErrorKind::rate_limited: return 429;
        case ErrorKind::unavailable: return 503;
        case ErrorKind::storage_full: return 507;
        case ErrorKind::internal: return 500;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return 500;
}

}  // namespace tarnel
