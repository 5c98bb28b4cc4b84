#pragma once
// The maintenance commands of tarnel-server: move-documents, backup and restore.

#include "app/config.hpp"

namespace tarnel::app {

// Runs config.command; answers the exit code. Problems are told on stderr in a sentence.
int run_command(const Config& config);

}  // namespace tarnel::app
