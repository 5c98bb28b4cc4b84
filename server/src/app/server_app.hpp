#pragma once

#include <csignal>

#include "app/config.hpp"

namespace tarnel::app {

// Starts everything, serves until SIGINT or SIGTERM, stops cleanly. Returns the exit code.
int run_server(const Config& config, const sigset_t& stop_signals);

}  // namespace tarnel::app
