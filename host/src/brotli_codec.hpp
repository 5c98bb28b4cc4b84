#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// Decompresses a complete Brotli stream; nothing when the data is damaged or truncated.
std::optional<std::string> brotli_decompress(std::string_view compressed);

}  // namespace tarnel
