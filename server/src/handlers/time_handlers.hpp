#pragma once

#include "handlers/services.hpp"
#include "http/router.hpp"

namespace tarnel::handlers {

// Timers, time entries, daily and folder summaries, hour packs.
void register_time_routes(http::Router& router, Services& services);

}  // namespace tarnel::handlers
