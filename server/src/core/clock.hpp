#pragma once
// Time as the server stores it: ISO 8601 UTC with 'Z', whole seconds.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

using TimePoint = std::chrono::sys_seconds;

TimePoint now();
std::string to_iso(TimePoint t);
std::string now_iso();
// Reads "YYYY-MM-DDTHH:MM:SS" with an optional fraction and "Z" or "±HH:MM"; without a zone the
// time is read in the server's configured zone (set_local_time_zone).
std::optional<TimePoint> parse_iso(std::string_view text);
// True for a valid calendar date "YYYY-MM-DD".
bool is_iso_date(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS+HH:MM" in the configured zone: how date-times are answered.
std::string to_local_iso(TimePoint t);
// A stored UTC time re-written with the configured zone's offset; text that is not a date-time
// comes back unchanged.
std::string stored_to_local_iso(const std::string& stored);
// The same, appended to `out` (listings write thousands without a string each).
void append_stored_as_local_iso(std::string& out, std::string_view stored);
// The calendar day "YYYY-MM-DD" of `t` in the configured zone.
std::string local_date(TimePoint t);

// Sets the zone for zone-less times ("Europe/Rome"); empty keeps the machine's zone.
void set_local_time_zone(const std::string& zone);

}  // namespace tarnel
