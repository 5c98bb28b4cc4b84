/*
 * Converts between time points in whole UTC seconds and ISO 8601 text. parse_iso checks fixed
 * positions in the text and returns UTC, reading zone-less text through mktime in the process's
 * zone. The local-time functions go the other way through append_local, which takes the zone's
 * offset from a per-thread cache. set_local_time_zone changes TZ for the whole process and bumps a
 * counter that makes the cached offsets stale.
 */
#include "core/clock.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tarnel {
namespace {

// The bounds check comes first, so callers can pass positions past the end of short text. On
// failure `out` may hold a partial value: "1x" leaves 1.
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

// The calendar check covers month lengths and leap years: 2023-02-29 is refused and 2024-02-29
// accepted.
bool valid_date(int y, int m, int d) {
    using namespace std::chrono;
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

}  // namespace

TimePoint now() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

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

std::string now_iso() {
    return to_iso(now());
}

bool is_iso_date(std::string_view text) {
    int y, m, d;
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && read_digits(text, 0, 4, y) &&
           read_digits(text, 5, 2, m) && read_digits(text, 8, 2, d) && valid_date(y, m, d);
}

std::optional<TimePoint> parse_iso(std::string_view text) {
    int y, mo, d, h, mi, s = 0;
    if (text.size() < 16 || !is_iso_date(text.substr(0, 10))) return std::nullopt;
    // is_iso_date has already proved these digits, so the results need no check.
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
    // A second of 60 is accepted for leap seconds; the arithmetic below carries it into the next
    // minute.
    if (h > 23 || mi > 59 || s > 60) return std::nullopt;
    using namespace std::chrono;
    // The wall-clock time counted as if it were UTC: right as it stands for Z, and corrected below
    // when an offset is given.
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
        // -1 lets the C library work out whether daylight saving applies; 0 would declare standard
        // time.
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
        // Offsets ahead of UTC are subtracted: 12:00+02:00 becomes 10:00Z, and 12:00-05:00 becomes
        // 17:00Z.
        auto utc = text[pos] == '+' ? local - offset : local + offset;
        return TimePoint{utc.time_since_epoch()};
    }
    return std::nullopt;
}

namespace {

// Bumped whenever the zone changes, so that the offsets remembered below are dropped.
std::atomic<unsigned> g_zone_generation{1};

// The configured zone's UTC offset at `t`, in seconds. Every zone change since 1970 falls on a
// quarter hour, so the offset is the same for a whole quarter hour: each thread remembers the
// last few, which spares the C library's zone lock on listings of thousands of times.
long utc_offset_at(TimePoint t) {
    struct Slot {
        long long quarter = -1;
        // The counter starts at 1, so an unused slot misses even for quarter -1, which is its
        // default.
        unsigned generation = 0;
        long offset = 0;
    };
    thread_local Slot slots[64];
    long long seconds = t.time_since_epoch().count();
    // Integer division truncates toward zero, so negative times subtract 899 first to round down:
    // -1 gives quarter -1, where plain division would give 0, the first quarter hour of 1970.
    long long quarter = seconds >= 0 ? seconds / 900 : (seconds - 899) / 900;
    unsigned generation = g_zone_generation.load(std::memory_order_relaxed);
    // Quarters 64 apart, which is 16 hours, share a slot and replace one another; the stored
    // quarter tells them apart.
    Slot& slot = slots[static_cast<unsigned long long>(quarter) % 64];
    if (slot.quarter != quarter || slot.generation != generation) {
        std::time_t raw = static_cast<std::time_t>(seconds);
        std::tm tm{};
        localtime_r(&raw, &tm);
        slot = {quarter, generation, tm.tm_gmtoff};
    }
    return slot.offset;
}

// Fills from the right and pads with zeros: 7 at width 2 gives "07". No terminator is written, so
// the characters around the field stay as they are.
void put_digits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

namespace {

// "YYYY-MM-DDTHH:MM:SS+HH:MM" of `t` in the configured zone, appended to `out`.
void append_local(std::string& out, TimePoint t) {
    using namespace std::chrono;
    // Shifting the time by the offset lets the UTC calendar types yield local fields. An offset of
    // 19800 seconds is 330 minutes, written as +05:30.
    long offset = utc_offset_at(t);
    auto local = t + seconds{offset};
    auto days = floor<std::chrono::days>(local);
    year_month_day ymd{days};
    hh_mm_ss hms{local - days};
    int offset_min = static_cast<int>(offset / 60);
    char sign = offset_min < 0 ? '-' : '+';
    if (offset_min < 0) offset_min = -offset_min;
    int y = static_cast<int>(ymd.year());
    if (y < 0 || y > 9999) {  // outside what four digits hold: the slow, general way
        char buf[64];
        int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", y,
                              static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                              static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                              static_cast<int>(hms.seconds().count()), sign, offset_min / 60 % 100, offset_min % 60);
        out.append(buf, static_cast<std::size_t>(n));
        return;
    }
    char buf[] = "0000-00-00T00:00:00+00:00";
    put_digits(&buf[0], y, 4);
    put_digits(&buf[5], static_cast<int>(static_cast<unsigned>(ymd.month())), 2);
    put_digits(&buf[8], static_cast<int>(static_cast<unsigned>(ymd.day())), 2);
    put_digits(&buf[11], static_cast<int>(hms.hours().count()), 2);
    put_digits(&buf[14], static_cast<int>(hms.minutes().count()), 2);
    put_digits(&buf[17], static_cast<int>(hms.seconds().count()), 2);
    buf[19] = sign;
    put_digits(&buf[20], offset_min / 60 % 100, 2);
    put_digits(&buf[23], offset_min % 60, 2);
    // sizeof counts the terminating NUL, which must not reach the output.
    out.append(buf, sizeof buf - 1);
}

}  // namespace

std::string to_local_iso(TimePoint t) {
    std::string out;
    append_local(out, t);
    return out;
}

std::string stored_to_local_iso(const std::string& stored) {
    auto t = parse_iso(stored);
    return t ? to_local_iso(*t) : stored;
}

void append_stored_as_local_iso(std::string& out, std::string_view stored) {
    if (auto t = parse_iso(stored)) {
        append_local(out, *t);
    } else {
        out.append(stored);
    }
}

std::string local_date(TimePoint t) {
    return to_local_iso(t).substr(0, 10);
}

void set_local_time_zone(const std::string& zone) {
    if (zone.empty()) return;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
    // Slots filled under the earlier counter value no longer match, so their next lookup asks the
    // C library again.
    g_zone_generation.fetch_add(1);
}

}  // namespace tarnel
