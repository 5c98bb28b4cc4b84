#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"

namespace tarnel::store {

struct UserRow {
    long long id = 0;
    std::optional<std::string> name;
    std::string email;
    std::string password_hash;
    std::string role;
    bool is_suspended = false;
    bool awaiting_approval = false;  // registered, suspended until an administrator activates it
    std::optional<long long> plan_id;
    std::string created_at;
    std::string updated_at;
};

struct SettingRow {
    std::string key;
    std::optional<std::string> value;
};

namespace users {
std::optional<UserRow> find_by_email(soci::session& sql, const std::string& email);
std::optional<UserRow> find_by_id(soci::session& sql, long long id);
enum class NewAccount {
    member,             // active at once
    awaiting_approval,  // suspended until an administrator activates it
    admin,              // created by the operator
};

// Inserts an account on the default plan. The first account of an empty server becomes an active
// admin whatever `kind` asks, exactly once even when registrations race.
UserRow insert(soci::session& sql, const std::optional<std::string>& name, const std::string& email,
               const std::string& password_hash, const std::string& now, NewAccount kind);
std::vector<SettingRow> settings(soci::session& sql, long long user_id);
// How many settings the user has besides `except_key`.
long long setting_count(soci::session& sql, long long user_id, const std::string& except_key);
void upsert_setting(soci::session& sql, long long user_id, const std::string& key,
                    const std::optional<std::string>& value, const std::string& now);
}  // namespace users

namespace sessions {
void insert(soci::session& sql, long long user_id, const std::string& token_hash, const std::string& created_at,
            const std::string& expires_at);
// The user of an unexpired session.
std::optional<UserRow> find_user(soci::session& sql, const std::string& token_hash, const std::string& now);
void delete_expired(soci::session& sql, const std::string& now);
}  // namespace sessions

namespace rate_limits {
// Attempts recorded in the bucket's current window (0 when the window is over).
int attempts(soci::session& sql, const std::string& bucket, const std::string& window_start_min);
// Counts one attempt; a window older than `window_start_min` starts again at `now`.
int hit(soci::session& sql, const std::string& bucket, const std::string& now, const std::string& window_start_min);
void reset(soci::session& sql, const std::string& bucket);
}  // namespace rate_limits

}  // namespace tarnel::store
