#pragma once
// The host's fixed configuration: names, window properties and tray texts.

#include <string_view>

namespace tarnel::app {

inline constexpr std::string_view product_name = "Tarnel";
inline constexpr std::string_view version = "0.1.0";
inline constexpr std::string_view identifier = "app.tarnel.Tarnel";
inline constexpr std::string_view deep_link_scheme = "tarnel";

// The page's own origin: a scheme answered by the host from the embedded assets.
inline constexpr std::string_view asset_scheme = "tarnel-app";
inline constexpr std::string_view asset_origin = "tarnel-app://localhost";
inline constexpr std::string_view entry_url = "tarnel-app://localhost/index.html";

inline constexpr std::string_view window_label = "main";
inline constexpr int window_width = 1100;
inline constexpr int window_height = 800;

inline constexpr std::string_view tray_id = "main";
inline constexpr std::string_view menu_show_id = "show";
inline constexpr std::string_view menu_show_text = "Mostra Finestra";
inline constexpr std::string_view menu_quit_id = "quit";
inline constexpr std::string_view menu_quit_text = "Esci";

// Raised to the page each time the system opens deep links while the host runs.
inline constexpr std::string_view new_url_event = "deep-link-new-url";

}  // namespace tarnel::app
