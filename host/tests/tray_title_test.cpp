/*
 * Checks the tray title for no timer, one timer and several, from a table of label, time, count
 * and expected title.
 */
#include "tray_title.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnel {
namespace {

struct TitleCase {
    std::string label;
    std::string time;
    std::uint64_t count;
    std::string title;
};

TEST(TrayTitleTest, FormatsEachTimerCount) {
    // Every title starts with three spaces. Label and time matter only at count 1; from 2 upwards
    // the count replaces them, and the last row needs more than 32 bits.
    const std::vector<TitleCase> cases = {
        {"", "", 0, "   Tarnel"},
        {"Report", "01:02:03", 0, "   Tarnel"},  // label and time ignored when nothing runs
        {"Report", "01:02:03", 1, "   Report (01:02:03)"},
        {"", "", 1, "    ()"},
        {"  Spaced (x) ", "100:00:00", 1, "     Spaced (x)  (100:00:00)"},  // inserted unchanged
        {"Report", "01:02:03", 2, "   (2)"},
        {"", "", 3, "   (3)"},
        {"Report", "01:02:03", 12345678901, "   (12345678901)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tray_title(c.label, c.time, c.count), c.title) << c.label << " / " << c.count;
    }
}

}  // namespace
}  // namespace tarnel
