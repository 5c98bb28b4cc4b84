#pragma once
// Attempts at a secret with backoff (table attempt_limits), shared by every instance. Times are
// milliseconds since the epoch.

#include <string>

#include "store/database.hpp"

namespace tarnel::store::attempts {

struct Backoff {
    int free_failures = 5;              // failures before the next attempt must wait
    long long max_delay_ms = 15 * 60 * 1000;
    long long forget_after_ms = 60 * 60 * 1000;  // failures older than this no longer count
};

// Milliseconds since the epoch (waits shorter than a second matter here).
long long now_ms();

struct Taken {
    bool allowed = false;
    long long wait_seconds = 0;  // when refused: until the next attempt may be made
};

// Counts one attempt in `bucket` as a failure unless the bucket must wait. From the
// `free_failures`-th failure on, the next attempt waits 1 s, doubling per failure up to
// `max_delay_ms`. Two attempts that race for the same state take one turn: the loser is refused.
Taken take(soci::session& sql, const std::string& bucket, long long now_ms, const Backoff& backoff);
// The attempt taken failed: its wait starts now, when the answer goes out.
void failed(soci::session& sql, const std::string& bucket, long long now_ms, const Backoff& backoff);
// The attempt succeeded: it and the failures before it no longer count.
void forgive(soci::session& sql, const std::string& bucket);
// Undoes one counted attempt (a success in a bucket shared with others' attempts).
void give_back(soci::session& sql, const std::string& bucket);

}  // namespace tarnel::store::attempts
