#pragma once
// The main view only ever shows the client: outside web addresses open in the default browser,
// links to in-page data (blob:, data:) are downloads, and the page opens no windows of its own.

#include <webkit2/webkit2.h>

namespace tarnel::gtk {

void install_navigation_policy(WebKitWebView* view);

// Hands an http(s) or mailto address to the user's default application for it.
void open_externally(const char* uri);

}  // namespace tarnel::gtk
