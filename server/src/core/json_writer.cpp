/*
 * Builds JSON text by appending to one string, with a single flag deciding where commas go.
 * Values, keys and openings call separate first; finished values and closings then set the flag,
 * while openings and keys clear it. Nesting and key order are not checked, so callers must make
 * the calls in a valid order. is_valid stands apart: it runs Boost.JSON's parser over a text
 * without building a value.
 */
#include "core/json_writer.hpp"

#include <array>
#include <boost/json/basic_parser_impl.hpp>
#include <charconv>

namespace tarnel::json {

void Writer::separate() {
    if (m_need_comma) m_out += ',';
}

Writer& Writer::begin_object() {
    separate();
    m_out += '{';
    m_need_comma = false;
    return *this;
}

Writer& Writer::end_object() {
    m_out += '}';
    // The closed object is now a finished value of its parent, so one flag serves all depths:
    // after {"a":{} the next key gets a comma.
    m_need_comma = true;
    return *this;
}

Writer& Writer::begin_array() {
    separate();
    m_out += '[';
    m_need_comma = false;
    return *this;
}

Writer& Writer::end_array() {
    m_out += ']';
    m_need_comma = true;
    return *this;
}

// The name is copied without escaping, so it must hold no quote, backslash or control character.
Writer& Writer::long_key(std::string_view name) {
    separate();
    m_out += '"';
    m_out += name;
    m_out += "\":";
    m_need_comma = false;
    return *this;
}

namespace {

// The bytes a JSON string cannot hold as they are: control characters, the quote, the backslash.
constexpr auto k_escaped = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = true;
    table['"'] = table['\\'] = true;
    return table;
}();

}  // namespace

Writer& Writer::string(std::string_view text) {
    static constexpr char k_hex[] = "0123456789abcdef";
    separate();
    m_out += '"';
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!k_escaped[c]) continue;
        // Copies the plain stretch before this byte in one go. For ab"cd, ab is copied at i = 2,
        // run becomes 3, and the append after the loop adds cd.
        m_out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            default:
                m_out += "\\u00";
                m_out += k_hex[c >> 4];
                m_out += k_hex[c & 0xf];
        }
    }
    m_out.append(text.data() + run, text.size() - run);
    m_out += '"';
    m_need_comma = true;
    return *this;
}

Writer& Writer::number(long long value) {
    separate();
    // A 64-bit value needs at most 20 characters with its sign, so to_chars has room for any
    // value.
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    m_out.append(buf, end);
    m_need_comma = true;
    return *this;
}

Writer& Writer::boolean(bool value) {
    separate();
    m_out += value ? "true" : "false";
    m_need_comma = true;
    return *this;
}

Writer& Writer::null() {
    separate();
    m_out += "null";
    m_need_comma = true;
    return *this;
}

// The text goes in as one value, unescaped and unchecked, so the caller must pass well-formed
// JSON.
Writer& Writer::raw(std::string_view text) {
    separate();
    m_out += text;
    m_need_comma = true;
    return *this;
}

namespace {

// Accepts every event: the parser alone decides whether the text is well formed.
struct Validator {
    // The parser reads these limits from its handler; the largest size_t amounts to no limit.
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    using ec = boost::system::error_code;
    bool on_document_begin(ec&) { return true; }
    bool on_document_end(ec&) { return true; }
    bool on_object_begin(ec&) { return true; }
    bool on_object_end(std::size_t, ec&) { return true; }
    bool on_array_begin(ec&) { return true; }
    bool on_array_end(std::size_t, ec&) { return true; }
    bool on_key_part(std::string_view, std::size_t, ec&) { return true; }
    bool on_key(std::string_view, std::size_t, ec&) { return true; }
    bool on_string_part(std::string_view, std::size_t, ec&) { return true; }
    bool on_string(std::string_view, std::size_t, ec&) { return true; }
    bool on_number_part(std::string_view, ec&) { return true; }
    bool on_int64(std::int64_t, std::string_view, ec&) { return true; }
    bool on_uint64(std::uint64_t, std::string_view, ec&) { return true; }
    bool on_double(double, std::string_view, ec&) { return true; }
    bool on_bool(bool, ec&) { return true; }
    bool on_null(ec&) { return true; }
    bool on_comment_part(std::string_view, ec&) { return true; }
    bool on_comment(std::string_view, ec&) { return true; }
};

}  // namespace

bool is_valid(std::string_view text) {
    boost::json::basic_parser<Validator> parser{boost::json::parse_options{}};
    boost::system::error_code ec;
    // The first argument says that no more input follows, so truncated text is an error. Text
    // after a complete value, as in {} x, can stop the parser without one, hence the comparison of
    // `used` with the size.
    auto used = parser.write_some(false, text.data(), text.size(), ec);
    return !ec && used == text.size();
}

}  // namespace tarnel::json
