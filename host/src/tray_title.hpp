#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

// The tray's title for the running timers: the product name when none runs, the first timer's label
// and time for one, their number for several. Three leading blanks keep the text off the icon.
std::string tray_title(std::string_view label, std::string_view time_string, std::uint64_t active_count);

}  // namespace tarnel
