#pragma once
// What administrators change about accounts: role, suspension, plan; sessions ended on suspension.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"
#include "store/user_repo.hpp"

namespace tarnel::store::accounts {

// Every account, by e-mail.
std::vector<UserRow> all(soci::session& sql);
void update(soci::session& sql, long long id, const std::string& role, bool suspended, std::optional<long long> plan_id,
            const std::string& now);
// Active (not suspended) admins other than `except_id`.
long long other_active_admins(soci::session& sql, long long except_id);
void end_sessions(soci::session& sql, long long user_id);

}  // namespace tarnel::store::accounts
