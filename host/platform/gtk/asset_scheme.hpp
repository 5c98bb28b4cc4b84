#pragma once
// The page's own origin: requests to the asset scheme are answered from the embedded assets.

#include <webkit2/webkit2.h>

#include "asset_server.hpp"

namespace tarnel::gtk {

// Registers the scheme on the context as secure and CORS-enabled; the server must outlive it.
void register_asset_scheme(WebKitWebContext* context, const AssetServer& server);

}  // namespace tarnel::gtk
