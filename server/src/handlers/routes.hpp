#pragma once

#include "handlers/services.hpp"
#include "http/router.hpp"

namespace tarnel::handlers {

// Every route of the API. server/openapi.yaml documents the same set (a test compares them).
void register_routes(http::Router& router, Services& services);

}  // namespace tarnel::handlers
