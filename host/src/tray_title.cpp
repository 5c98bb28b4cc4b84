/*
 * Builds the title from the count alone; the label and time matter only when exactly one timer
 * runs, and are ignored otherwise.
 */
#include "tray_title.hpp"

#include "app_info.hpp"

namespace tarnel {

std::string tray_title(std::string_view label, std::string_view time_string, std::uint64_t active_count) {
    std::string title = "   ";
    if (active_count == 0) {
        title += app::product_name;
    } else if (active_count == 1) {
        title.append(label).append(" (").append(time_string).append(")");
    } else {
        title.append("(").append(std::to_string(active_count)).append(")");
    }
    return title;
}

}  // namespace tarnel
