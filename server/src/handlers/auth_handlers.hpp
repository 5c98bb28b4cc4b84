/*
 * Declares the two functions that add the account and health routes to a router.
 */
#pragma once

#include "handlers/services.hpp"
#include "http/router.hpp"

namespace tarnel::handlers {

void register_auth_routes(http::Router& router, Services& services);
void register_health_routes(http::Router& router, Services& services);

}  // namespace tarnel::handlers
