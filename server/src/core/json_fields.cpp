/*
 * Parses a request body and reads typed fields from it, raising an AppError when a value does not
 * fit. parse_object produces the object, and Fields looks names up in it through get. The required
 * readers treat null like an absent field and fail through `missing`, while the optional ones
 * return nullopt or a null pointer for both. Fields keeps only a reference, so the object must
 * outlive it and any array obtained from it.
 */
#include "core/json_fields.hpp"

#include <cmath>

#include "core/app_error.hpp"

namespace tarnel::json {
namespace {

[[noreturn]] void wrong_type(std::string_view name, std::string_view what) {
    fail(ErrorKind::bad_request, "Field '" + std::string(name) + "' must be " + std::string(what));
}

[[noreturn]] void missing(std::string_view name) {
    fail(ErrorKind::bad_request, "Field '" + std::string(name) + "' is required");
}

// Text with a NUL byte is stored cut short by one database and refused by the other: refused
// here for both.
std::string text_of(std::string_view name, const bj::string& value) {
    if (value.find('\0') != bj::string::npos) {
        fail(ErrorKind::unprocessable, "Field '" + std::string(name) + "' must not contain a NUL character");
    }
    return std::string(value);
}

// Both ends are inclusive: with k_int32_range, 2147483647 passes and 2147483648 is refused.
std::int64_t in_range(std::string_view name, std::int64_t value, IntRange range) {
    if (value < range.min || value > range.max) {
        fail(ErrorKind::unprocessable, "Field '" + std::string(name) + "' must be from " + std::to_string(range.min) +
                                           " to " + std::to_string(range.max));
    }
    return value;
}

}  // namespace

bj::object parse_object(std::string_view body) {
    // A blank body is caught before the parser, which would report it as an error.
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    boost::system::error_code ec;
    bj::value value = bj::parse(body, ec);
    if (ec) fail(ErrorKind::bad_request, "request.invalid_json");
    if (!value.is_object()) fail(ErrorKind::bad_request, "request.body_not_object");
    // as_object gives a reference into the local value, so the move takes its contents out without
    // a deep copy.
    return std::move(value.as_object());
}

std::string serialize(const bj::value& value) { return bj::serialize(value); }

std::string trim(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    // Text that is all blanks has no first character to keep; without this return, substr would
    // throw on npos.
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

std::optional<std::int64_t> as_int(const bj::value& value) {
    if (value.is_int64()) return value.as_int64();
    if (value.is_uint64()) {
        auto v = value.as_uint64();
        // Values above 9223372036854775807 would turn negative in the cast.
        if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value.is_double()) {
        double d = value.as_double();
        // Accepts 3.0 but not 3.5. The bound stays below 2^53, about 9.007e15, up to which a
        // double holds every integer exactly, and it also keeps the cast from overflowing.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

const bj::value* Fields::get(std::string_view name) const { return m_object.if_contains(name); }

bool Fields::has(std::string_view name) const { return get(name) != nullptr; }

bool Fields::is_null(std::string_view name) const {
    const auto* v = get(name);
    return v && v->is_null();
}

std::string Fields::required_string(std::string_view name) const {
    const auto* v = get(name);
    if (!v || v->is_null()) missing(name);
    if (!v->is_string()) wrong_type(name, "a string");
    return text_of(name, v->as_string());
}

std::string Fields::required_text(std::string_view name, std::size_t max_length) const {
    // Trimming comes first, so a string of blanks counts as missing and surrounding blanks do not
    // use up max_length.
    auto text = trim(required_string(name));
    if (text.empty()) missing(name);
    if (text.size() > max_length) {
        fail(ErrorKind::bad_request,
             "Field '" + std::string(name) + "' is longer than " + std::to_string(max_length) + " characters");
    }
    return text;
}

std::optional<std::string> Fields::optional_string(std::string_view name) const {
    const auto* v = get(name);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) wrong_type(name, "a string");
    return text_of(name, v->as_string());
}

std::int64_t Fields::required_int(std::string_view name, IntRange range) const {
    const auto* v = get(name);
    if (!v || v->is_null()) missing(name);
    // The type is settled before the range: 1.5 gives a 400, while an integer outside the range
    // gives a 422.
    auto i = as_int(*v);
    if (!i) wrong_type(name, "an integer");
    return in_range(name, *i, range);
}

std::optional<std::int64_t> Fields::optional_int(std::string_view name, IntRange range) const {
    const auto* v = get(name);
    if (!v || v->is_null()) return std::nullopt;
    auto i = as_int(*v);
    if (!i) wrong_type(name, "an integer");
    return in_range(name, *i, range);
}

std::optional<double> Fields::optional_number(std::string_view name) const {
    const auto* v = get(name);
    if (!v || v->is_null()) return std::nullopt;
    // The parser keeps integers in kinds of their own, so 5 has to be converted here; beyond 2^53
    // the double may be rounded.
    if (v->is_int64()) return static_cast<double>(v->as_int64());
    if (v->is_uint64()) return static_cast<double>(v->as_uint64());
    if (v->is_double() && std::isfinite(v->as_double())) return v->as_double();
    // wrong_type does not return, so no path runs off the end without a value.
    wrong_type(name, "a number");
}

std::optional<bool> Fields::optional_bool(std::string_view name) const {
    const auto* v = get(name);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_bool()) wrong_type(name, "true or false");
    return v->as_bool();
}

const bj::array& Fields::required_array(std::string_view name) const {
    const auto* v = get(name);
    if (!v || v->is_null()) missing(name);
    if (!v->is_array()) wrong_type(name, "an array");
    return v->as_array();
}

const bj::array* Fields::optional_array(std::string_view name) const {
    const auto* v = get(name);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_array()) wrong_type(name, "an array");
    return &v->as_array();
}

}  // namespace tarnel::json
