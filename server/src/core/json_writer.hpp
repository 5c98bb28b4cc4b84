#pragma once
// Writes JSON text straight into a string, without building a tree first. Listings of
// thousands of records are written this way; the output is the same text the JSON library's
// serializer gives for the same values (keys in the order written, no blanks).

#include <atomic>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarnel::json {

class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}

    Writer& begin_object();
    Writer& end_object();
    Writer& begin_array();
    Writer& end_array();
    // The key of the next member: one of the program's own names, written without escaping.
    // Comma, quotes and colon go out with the name in one append: listings write hundreds of
    // thousands of keys.
    Writer& key(std::string_view name) {
        char buf[k_short_key + 4];
        if (name.size() > k_short_key) return long_key(name);
        char* p = buf;
        if (m_need_comma) *p++ = ',';
        *p++ = '"';
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '"';
        *p++ = ':';
        m_out.append(buf, static_cast<std::size_t>(p - buf));
        m_need_comma = false;
        return *this;
    }

    Writer& string(std::string_view text);
    Writer& number(long long value);
    Writer& boolean(bool value);
    Writer& null();
    // JSON text that is already valid, written as it is.
    Writer& raw(std::string_view text);

    Writer& string_or_null(const std::optional<std::string>& text) { return text ? string(*text) : null(); }
    Writer& number_or_null(const std::optional<long long>& value) { return value ? number(*value) : null(); }

    // key(name) followed by the value.
    template <typename T>
    Writer& field(std::string_view name, const T& value);

private:
    static constexpr std::size_t k_short_key = 60;
    void separate();
    Writer& long_key(std::string_view name);

    std::string& m_out;
    bool m_need_comma = false;
};

template <typename T>
Writer& Writer::field(std::string_view name, const T& value) {
    key(name);
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return boolean(value);
    } else if constexpr (std::is_integral_v<V>) {
        return number(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<V, std::optional<long long>>) {
        return number_or_null(value);
    } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
        return string_or_null(value);
    } else {
        return string(std::string_view(value));
    }
}

// How long a kind of big answer came out last time, per record, so that the next one is
// written into a buffer of about the right size at once: growing a string of megabytes step
// by step copies it over and over and touches fresh pages each time.
class SizeHint {
public:
    void reserve(std::string& out, std::size_t records) const {
        out.reserve(m_per_record.load(std::memory_order_relaxed) * records * 9 / 8);
    }
    void learn(const std::string& out, std::size_t records) {
        if (records > 0) m_per_record.store(out.size() / records, std::memory_order_relaxed);
    }

private:
    std::atomic<std::size_t> m_per_record{0};
};

// True when `text` is one complete JSON value (used before stored JSON text is written raw).
bool is_valid(std::string_view text);

}  // namespace tarnel::json
