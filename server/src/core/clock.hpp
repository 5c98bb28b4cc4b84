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

// Sets the zone for zone-less times ("Europe/Rome"); empty keeps the machine's zone.
void set_local_time_zone(const std::string& zone);

}  // namespace tarnel
