#pragma once
// Public links to workspace items.

#include <optional>
#include <string>
#include <vector>

#include "store/database.hpp"

namespace tarnel::store {

struct ShareRow {
    long long id = 0;
    std::string token;
    long long user_id = 0;
    std::string shareable_type;
    long long shareable_id = 0;
    bool can_upload = false;
    bool dropbox_mode = false;
    bool allow_overwrite = false;
    std::optional<std::string> password_hash;
    std::optional<std::string> expires_at;
    std::string created_at;
};

namespace shares {
long long insert(soci::session& sql, const ShareRow& share, const std::string& now);
std::optional<ShareRow> find(soci::session& sql, long long id);
std::optional<ShareRow> find_by_token(soci::session& sql, const std::string& token);
// The user's shares, newest first.
std::vector<ShareRow> of_user(soci::session& sql, long long user_id);
// Adds `bytes` to what visitors deposited through the share unless that would pass `cap`;
// false when it would. Negative `bytes` gives back a reservation.
bool add_deposit(soci::session& sql, long long id, long long bytes, long long cap);
// Every share of the server, newest first (administration).
std::vector<ShareRow> all(soci::session& sql);
void remove(soci::session& sql, long long id);
}  // namespace shares

}  // namespace tarnel::store
