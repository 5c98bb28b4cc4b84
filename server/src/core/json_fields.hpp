#pragma once
// Reading request bodies: every wrong type or missing field becomes a 400 that names the field.

#include <boost/json.hpp>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel::json {

namespace bj = boost::json;

// The body as a JSON object; an empty body is an empty object.
bj::object parse_object(std::string_view body);
std::string serialize(const bj::value& value);

// The values an integer field may take. Ids are BIGINT; counts, minutes and limits are stored in
// INTEGER columns, which PostgreSQL keeps to 32 bits: out of range is a 422 on both databases.
struct IntRange {
    std::int64_t min = INT64_MIN;
    std::int64_t max = INT64_MAX;
};
constexpr IntRange k_int32_range{-2147483648LL, 2147483647LL};

class Fields {
public:
    explicit Fields(const bj::object& object) : m_object(object) {}

    bool has(std::string_view name) const;       // present, even when null
    bool is_null(std::string_view name) const;   // present and null
    const bj::value* get(std::string_view name) const;

    // Strings with a NUL character are refused (422).
    std::string required_string(std::string_view name) const;
    // A string with something other than blanks, trimmed.
    std::string required_text(std::string_view name, std::size_t max_length = 1000) const;
    // Absent and null both give nullopt.
    std::optional<std::string> optional_string(std::string_view name) const;
    // Integers outside `range` are refused (422).
    std::int64_t required_int(std::string_view name, IntRange range = {}) const;
    std::optional<std::int64_t> optional_int(std::string_view name, IntRange range = {}) const;
    std::optional<double> optional_number(std::string_view name) const;
    std::optional<bool> optional_bool(std::string_view name) const;
    const bj::array& required_array(std::string_view name) const;
    const bj::array* optional_array(std::string_view name) const;

private:
    const bj::object& m_object;
};

// Integers given as JSON numbers with no fraction (1, 1.0); anything else is nullopt.
std::optional<std::int64_t> as_int(const bj::value& value);
std::string trim(std::string_view text);

}  // namespace tarnel::json
