#include "core/clock.hpp"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Clock, ParsesIsoTimesWithAndWithoutZones) {
    set_local_time_zone("Europe/Rome");
    const std::pair<const char*, const char*> cases[] = {
        {"2026-12-15T06:07:38Z", "2026-12-15T06:07:38Z"},
        {"2026-12-15T06:07:38.123Z", "2026-12-15T06:07:38Z"},
        {"2026-12-15T08:07:38+02:00", "2026-12-15T06:07:38Z"},
        {"2026-12-15T01:07-05:00", "2026-12-15T06:07:00Z"},
        {"2026-12-15T07:07:38", "2026-12-15T06:07:38Z"},  // Rome in winter: UTC+1
        {"2026-07-15T08:00:00", "2026-07-15T06:00:00Z"},  // Rome in summer: UTC+2
        {"2026-12-15 07:07", "2026-12-15T06:07:00Z"},
    };
    for (const auto& [in, out] : cases) {
        auto t = parse_iso(in);
        ASSERT_TRUE(t) << in;
        EXPECT_EQ(to_iso(*t), out) << in;
    }
    for (const char* bad : {"", "2026-02-30T00:00:00Z", "2026-12-15", "2026-12-15T25:00:00Z", "2026-12-15T06:07:38+2",
                            "yesterday", "2026-12-15T06:07:38Zjunk"}) {
        EXPECT_FALSE(parse_iso(bad)) << bad;
    }
}

TEST(Clock, ChecksCalendarDates) {
    EXPECT_TRUE(is_iso_date("2028-02-29"));
    EXPECT_FALSE(is_iso_date("2027-02-29"));
    EXPECT_FALSE(is_iso_date("2027-1-01"));
    EXPECT_FALSE(is_iso_date("2027-13-01"));
}

}  // namespace
}  // namespace tarnel
