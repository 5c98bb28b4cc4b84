/*
 * Defines the roles and the identity a request acts under, with helpers that derive admin and
 * write rights from the role alone.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

enum class Role { admin, member, guest };

std::optional<Role> role_from_string(std::string_view text);
const char* to_string(Role role);

// The signed-in user a request acts for.
struct CurrentUser {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::string email;
    Role role = Role::member;
    std::optional<std::int64_t> plan_id;

    bool is_admin() const { return role == Role::admin; }
    // Of the three roles, guest is the one left out.
    bool is_writer() const { return role == Role::admin || role == Role::member; }
};

}  // namespace tarnel
