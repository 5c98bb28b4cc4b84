/*
 * Reads typed arguments out of a command's JSON object. Each getter looks the name up through find
 * and returns either the converted value or an error that names the command and the argument.
 */
#include "command_args.hpp"

#include <cmath>
#include <limits>

namespace tarnel {

// Null means the name is absent; a JSON null is still returned as a value.
const boost::json::value* CommandArgs::find(std::string_view name) const {
    return m_args.if_contains(name);
}

// Treats a JSON null like an absent argument, whereas the getters report it as having the wrong
// type.
bool CommandArgs::has(std::string_view name) const {
    const auto* value = find(name);
    return value != nullptr && !value->is_null();
}

Error CommandArgs::missing(std::string_view name) const {
    return Error{"command " + std::string(m_command) + ": missing required argument \"" + std::string(name) +
                 "\""};
}

Error CommandArgs::invalid(std::string_view name, std::string_view expected) const {
    return Error{"command " + std::string(m_command) + ": argument \"" + std::string(name) + "\" must be " +
                 std::string(expected)};
}

Result<std::string> CommandArgs::string(std::string_view name) const {
    const auto* value = find(name);
    if (value == nullptr) return missing(name);
    if (!value->is_string()) return invalid(name, "a string");
    return std::string(value->get_string());
}

Result<std::uint64_t> CommandArgs::unsigned_integer(std::string_view name) const {
    const auto* value = find(name);
    if (value == nullptr) return missing(name);
    // Integers are taken exactly, without passing through a double, which would lose precision
    // above 2^53.
    if (value->is_uint64()) return value->get_uint64();
    if (value->is_int64()) {
        if (value->get_int64() < 0) return invalid(name, "an unsigned integer");
        return static_cast<std::uint64_t>(value->get_int64());
    }
    if (value->is_double()) {
        // Page numbers reach the host as doubles when they are written with a fraction or exponent.
        const double number = value->get_double();
        // Accepts 3.0 as 3 and refuses 2.5, -1.0 and infinities. The limit rounds up to 2^63 as a
        // double, which still fits the unsigned result, so the cast stays in range.
        if (std::isfinite(number) && number >= 0 && std::trunc(number) == number &&
            number <= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::uint64_t>(number);
        }
    }
    return invalid(name, "an unsigned integer");
}

}  // namespace tarnel
