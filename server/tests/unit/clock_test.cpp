/*
 * Checks conversion between ISO text and instants, the display of stored UTC times in local time,
 * and the validation of calendar dates. The local zone set by set_local_time_zone is shared state:
 * it decides how a time without an offset is read and which offset is shown, so tests that depend
 * on it set it first.
 */
#include "core/clock.hpp"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(Clock, ParsesIsoTimesWithAndWithoutZones) {
    set_local_time_zone("Europe/Rome");
    // Fractions of a second are dropped, missing seconds count as zero, and the offset is taken
    // off: 08:07:38 at +02:00 is 06:07:38Z, 01:07 at -05:00 is 06:07:00Z.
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
        // Must stop the test on failure, as the next line dereferences t.
        ASSERT_TRUE(t) << in;
        EXPECT_EQ(to_iso(*t), out) << in;
    }
    for (const char* bad : {"", "2026-02-30T00:00:00Z", "2026-12-15", "2026-12-15T25:00:00Z", "2026-12-15T06:07:38+2",
                            "yesterday", "2026-12-15T06:07:38Zjunk"}) {
        EXPECT_FALSE(parse_iso(bad)) << bad;
    }
}

TEST(Clock, AnswersTimesWithTheZoneOffsetInForceAtThatInstant) {
    struct Case {
        const char* zone;
        const char* utc;
        const char* local;
    };
    // Around daylight-saving changes, in zones with half-hour offsets, and read twice in a row
    // (the second read comes from the remembered offset) and after a zone change.
    const Case cases[] = {
        {"Europe/Rome", "2026-03-29T00:59:59Z", "2026-03-29T01:59:59+01:00"},
        {"Europe/Rome", "2026-03-29T01:00:00Z", "2026-03-29T03:00:00+02:00"},
        {"Europe/Rome", "2026-10-25T00:59:59Z", "2026-10-25T02:59:59+02:00"},
        {"Europe/Rome", "2026-10-25T01:00:00Z", "2026-10-25T02:00:00+01:00"},
        {"Asia/Kolkata", "2026-12-31T20:00:00Z", "2027-01-01T01:30:00+05:30"},
        {"America/St_Johns", "2026-07-01T02:00:00Z", "2026-06-30T23:30:00-02:30"},
        {"UTC", "1969-12-31T23:59:59Z", "1969-12-31T23:59:59+00:00"},
    };
    for (const auto& c : cases) {
        set_local_time_zone(c.zone);
        for (int round = 0; round < 2; ++round) {
            // In Rome one second in March leads from 01:59:59+01:00 to 03:00:00+02:00, and in
            // October from 02:59:59+02:00 back to 02:00:00+01:00. The 1969 case lies one second
            // before the Unix epoch, where the count of seconds is negative.
            EXPECT_EQ(stored_to_local_iso(c.utc), c.local) << c.zone << " " << c.utc;
        }
    }
    set_local_time_zone("Europe/Rome");
    // Text that is not a time comes back as it was, without an error.
    EXPECT_EQ(stored_to_local_iso("not a time"), "not a time");
}

TEST(Clock, ChecksCalendarDates) {
    EXPECT_TRUE(is_iso_date("2028-02-29"));
    EXPECT_FALSE(is_iso_date("2027-02-29"));
    EXPECT_FALSE(is_iso_date("2027-1-01"));
    EXPECT_FALSE(is_iso_date("2027-13-01"));
}

}  // namespace
}  // namespace tarnel
