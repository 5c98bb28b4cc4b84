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

// Who may create an account by registering.
enum class Registration {
    approval,  // anyone, but the account waits until an administrator activates it
    open,      // anyone, a member at once (a trusted network)
    closed,    // nobody; accounts come from the operator (create-admin)
};

std::optional<Registration> registration_from_string(std::string_view text);

struct AuthPolicy {
    Registration registration = Registration::approval;
    // Registrations that reach the password hash, per address and hour.
    int registrations_per_address = 20;
    std::chrono::hours session_lifetime{24 * 30};
    // Failed sign-ins before each next attempt must wait (1 s, doubling up to max_backoff_seconds).
    int free_failures_per_account_and_address = 5;
    int free_failures_per_account = 20;
    int free_failures_per_address = 50;
    long long max_backoff_seconds = 15 * 60;
    std::chrono::minutes failure_window{60};  // failures older than this are forgotten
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

    // A new account per the registration policy (the first of an empty server is its admin).
    store::UserRow register_user(const std::optional<std::string>& name, const std::string& email,
                                 const std::string& password, const std::string& address);
    // An active admin, made by the operator from the command line whatever the policy.
    store::UserRow create_admin(const std::optional<std::string>& name, const std::string& email,
                                const std::string& password);
    SignIn login(const std::string& email, const std::string& password, const std::string& address);
    // The user of a bearer token; 401 when unknown or expired, 403 when suspended.
    CurrentUser authenticate(std::string_view token);
    UserWithSettings me(long long user_id);

private:
    // `address` (empty from the command line) is rate-limited before the password is hashed.
    store::UserRow create_account(const std::optional<std::string>& name, const std::string& email,
                                  const std::string& password, store::users::NewAccount kind,
                                  const std::string& address = {});

    store::Database& m_db;
    AuthPolicy m_policy;
    std::string m_dummy_hash;  // verified against for unknown e-mails, so timing tells nothing
};

CurrentUser to_current_user(const store::UserRow& row);
std::string normalize_email(std::string_view email);

}  // namespace tarnel::services
