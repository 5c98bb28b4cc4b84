#pragma once
// Everything the host is configured with at start-up, built once before the event loop runs.

#include <string>

#include "asset_server.hpp"

namespace tarnel::gtk {

struct HostConfig {
    AssetServer assets;
    std::string icon_rgba;    // 32 x 32 RGBA, or empty when the build has none
    bool automation = false;  // driven by a WebDriver session
};

}  // namespace tarnel::gtk
