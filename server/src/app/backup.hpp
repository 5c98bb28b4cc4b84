#pragma once
// `tarnel-server backup --to FILE` and `restore --from FILE` for SQLite servers.

#include "app/config.hpp"

namespace tarnel::app {

int backup(const Config& config);
int restore(const Config& config);

}  // namespace tarnel::app
