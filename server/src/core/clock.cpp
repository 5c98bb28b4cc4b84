#include "core/clock.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tarnel {
namespace {

bool read_digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool valid_date(int y, int m, int d) {
    using namespace std::chrono;
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

}  // namespace

TimePoint now() { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); }

std::string to_iso(TimePoint t) {
    auto days = std::chrono::floor<std::chrono::days>(t);
    std::chrono::year_month_day ymd{days};
    std::chrono::hh_mm_ss hms{t - days};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::string now_iso() { return to_iso(now()); }

bool is_iso_date(std::string_view text) {
    int y, m, d;
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && read_digits(text, 0, 4, y) &&
           read_digits(text, 5, 2, m) && read_digits(text, 8, 2, d) && valid_date(y, m, d);
}

std::optional<TimePoint> parse_iso(std::string_view text) {
    int y, mo, d, h, mi, s = 0;
    if (text.size() < 16 || !is_iso_date(text.substr(0, 10))) return std::nullopt;
    read_digits(text, 0, 4, y);
    read_digits(text, 5, 2, mo);
    read_digits(text, 8, 2, d);
    if ((text[10] != 'T' && text[10] != ' ') || !read_digits(text, 11, 2, h) || text[13] != ':' ||
        !read_digits(text, 14, 2, mi)) {
        return std::nullopt;
    }
    std::size_t pos = 16;
    if (pos < text.size() && text[pos] == ':') {
        if (!read_digits(text, pos + 1, 2, s)) return std::nullopt;
        pos += 3;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    }
    if (h > 23 || mi > 59 || s > 60) return std::nullopt;
    using namespace std::chrono;
    auto local = sys_days{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}} + hours{h} +
                 minutes{mi} + seconds{s};
    if (pos == text.size()) {
        // No zone: the configured local zone decides, daylight saving included.
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = mo - 1;
        tm.tm_mday = d;
        tm.tm_hour = h;
        tm.tm_min = mi;
        tm.tm_sec = s;
        tm.tm_isdst = -1;
        std::time_t t = std::mktime(&tm);
        if (t == static_cast<std::time_t>(-1)) return std::nullopt;
        return TimePoint{seconds{t}};
    }
    if (text[pos] == 'Z' && pos + 1 == text.size()) return TimePoint{local.time_since_epoch()};
    int oh, om;
    if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && read_digits(text, pos + 1, 2, oh) &&
        text[pos + 3] == ':' && read_digits(text, pos + 4, 2, om)) {
        auto offset = hours{oh} + minutes{om};
        auto utc = text[pos] == '+' ? local - offset : local + offset;
        return TimePoint{utc.time_since_epoch()};
    }
    return std::nullopt;
}

namespace {
std::tm local_tm(TimePoint t) {
    std::time_t raw = static_cast<std::time_t>(t.time_since_epoch().count());
    std::tm tm{};
    localtime_r(&raw, &tm);
    return tm;
}
}  // namespace

std::string to_local_iso(TimePoint t) {
    auto tm = local_tm(t);
    int offset_min = static_cast<int>(tm.tm_gmtoff / 60);
    char sign = offset_min < 0 ? '-' : '+';
    if (offset_min < 0) offset_min = -offset_min;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, sign, offset_min / 60 % 100, offset_min % 60);
    return buf;
}

std::string stored_to_local_iso(const std::string& stored) {
    auto t = parse_iso(stored);
    return t ? to_local_iso(*t) : stored;
}

std::string local_date(TimePoint t) { return to_local_iso(t).substr(0, 10); }

void set_local_time_zone(const std::string& zone) {
    if (zone.empty()) return;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
}

}  // namespace tarnel
