#pragma once

#include "handlers/services.hpp"
#include "http/router.hpp"

namespace tarnel::handlers {

// The signed-in user's shares, and the public endpoints that share links open.
void register_share_routes(http::Router& router, Services& services);

}  // namespace tarnel::handlers
