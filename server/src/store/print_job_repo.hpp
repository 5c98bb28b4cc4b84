#pragma once
// The persistent print queue. A worker claims a due job with a conditional UPDATE, so that two
// server instances never send the same job at once; a claimed job carries a lease
// (next_attempt_at) after which another worker may take it again.

#include <optional>
#include <string>

#include "store/database.hpp"

namespace tarnel::store {

struct PrintJobRow {
    long long id = 0;
    long long user_id = 0;
    std::string source;  // recipe, share, test
    std::string payload;
    std::string target_url;
    std::string status;  // queued, sending, done, failed
    int attempts = 0;
    std::string next_attempt_at;
    std::optional<std::string> last_error;
};

namespace print_jobs {
long long insert(soci::session& sql, const PrintJobRow& job, const std::string& now);
// Takes the oldest due job (queued, or sending with an expired lease): marks it sending, counts
// the attempt and leases it until `lease_until`. nullopt when nothing is due or another worker
// won the race.
std::optional<PrintJobRow> claim_due(soci::session& sql, const std::string& now, const std::string& lease_until);
// Records the outcome of the attempt `claimed` stands for: done, failed, or queued again at
// `next_attempt_at`. False (nothing changed) when the job was claimed again meanwhile.
bool record(soci::session& sql, const PrintJobRow& claimed, const std::string& status,
            const std::optional<std::string>& error, const std::string& next_attempt_at, const std::string& now);
// Jobs waiting or being sent, of every server on the database.
long long waiting(soci::session& sql);
}  // namespace print_jobs

}  // namespace tarnel::store
