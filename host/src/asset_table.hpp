#pragma once
// The client's build output compiled into the executable: one Brotli-compressed record per file.

#include <span>
#include <string_view>

namespace tarnel {

struct Asset {
    std::string_view key;         // a path that begins with "/"
    std::string_view compressed;  // the file's bytes, Brotli-compressed
};

using AssetTable = std::span<const Asset>;

// Generated at build time from the client's build output (may be empty).
AssetTable embedded_assets();

// The default window and tray icon: 32 x 32 pixels, RGBA, row by row (4096 bytes).
std::string_view default_icon_rgba();

}  // namespace tarnel
