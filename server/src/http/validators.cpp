/*
 * Produces and compares the values that conditional HTTP requests rely on. content_etag hashes
 * bytes into a quoted tag, http_date writes a time in GMT, and etag_matches looks for a tag in the
 * comma-separated list a client sends. The functions share no state between calls.
 */
#include "http/validators.hpp"

#include <array>
#include <cstdint>
#include <ctime>

namespace tarnel::http {
namespace {

// The quotes stay in the result, so both sides of a comparison must carry them.
std::string_view opaque_part(std::string_view tag) {
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    return tag;
}

}  // namespace

bool etag_matches(std::string_view if_none_match, std::string_view etag) {
    auto wanted = opaque_part(etag);
    while (!if_none_match.empty()) {
        auto comma = if_none_match.find(',');
        auto member = if_none_match.substr(0, comma);
        // Cutting the list before the member is examined is what ends the loop: after the last
        // member nothing is left.
        if_none_match = comma == std::string_view::npos ? std::string_view{} : if_none_match.substr(comma + 1);
        while (!member.empty() && (member.front() == ' ' || member.front() == '\t')) member.remove_prefix(1);
        while (!member.empty() && (member.back() == ' ' || member.back() == '\t')) member.remove_suffix(1);
        // Empty members, as between the commas of "a",,"b", are skipped and so never equal an
        // empty `etag`.
        if (member == "*" || (!member.empty() && opaque_part(member) == wanted)) return true;
    }
    return false;
}

std::string content_etag(std::string_view bytes, std::string_view suffix) {
    // FNV-1a, 64 bits: stable across processes and builds, and plenty to tell versions apart.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    static constexpr char k_hex[] = "0123456789abcdef";
    std::string out = "\"";
    // Goes from the top four bits down, so leading zeros are kept and there are 16 digits for any
    // hash.
    for (int shift = 60; shift >= 0; shift -= 4) out.push_back(k_hex[(hash >> shift) & 0xF]);
    // Inside the quotes, so the same bytes with another suffix make a different tag.
    out.append(suffix);
    out.push_back('"');
    return out;
}

std::string http_date(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&t, &parts);
    static constexpr std::array<const char*, 7> k_days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> k_months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", k_days[parts.tm_wday], parts.tm_mday,
                  k_months[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace tarnel::http
