/*
 * Converts roles to and from their lower-case text; matching is exact, and unknown text such as
 * "Admin" gives nullopt rather than a default role.
 */
#include "core/current_user.hpp"

namespace tarnel {

std::optional<Role> role_from_string(std::string_view text) {
    if (text == "admin") return Role::admin;
    if (text == "member") return Role::member;
    if (text == "guest") return Role::guest;
    return std::nullopt;
}

const char* to_string(Role role) {
    switch (role) {
        case Role::admin: return "admin";
        case Role::member: return "member";
        case Role::guest: return "guest";
    }
    return "member";
}

}  // namespace tarnel
