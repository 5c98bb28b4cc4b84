#pragma once
// Accounts and sessions: registration, sign-in with rate limiting, bearer-token lookup.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/current_user.hpp"
#include "store/database.hpp"
#include "store/user_repo.hpp"

namespace tarnel::services {

struct AuthPolicy {
    std::chrono::hours session_lifetime{24 * 30};
    int max_failures_per_account = 10;
    int max_failures_per_address = 50;
    std::chrono::minutes failure_window{15};
};

struct SignIn {
    std::string token;
    store::UserRow user;
};

struct UserWithSettings {
    store::UserRow user;
    std::vector<store::SettingRow> settings;
};

class AuthService {
public:
    AuthService(store::Database& db, AuthPolicy policy);

    store::UserRow register_user(const std::optional<std::string>& name, const std::string& email,
                                 const std::string& password);
    SignIn login(const std::string& email, const std::string& password, const std::string& address);
    // The user of a bearer token; 401 when unknown or expired, 403 when suspended.
    CurrentUser authenticate(std::string_view token);
    UserWithSettings me(long long user_id);

private:
    store::Database& m_db;
    AuthPolicy m_policy;
    std::string m_dummy_hash;  // verified against for unknown e-mails, so timing tells nothing
};

CurrentUser to_current_user(const store::UserRow& row);
std::string normalize_email(std::string_view email);

}  // namespace tarnel::services
