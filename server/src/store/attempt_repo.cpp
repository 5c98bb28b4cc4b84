/*
 * Slows down repeated tries per bucket through one database row holding a failure count, the
 * earliest time of the next try and the time of the last. A caller takes a turn first, which
 * already counts as a failure, then reports the outcome: extend the wait, delete the row or take
 * one failure back. Nothing is kept in memory, so the row alone decides.
 */
#include "store/attempt_repo.hpp"

#include <algorithm>
#include <chrono>

#include "store/soci_optional.hpp"

namespace tarnel::store::attempts {
namespace {

long long delay_after(int failures, const Backoff& backoff) {
    if (failures < backoff.free_failures) return 0;
    // With 5 free failures, the 5th gives 1000 ms and the 7th 1000 << 2 = 4000 ms. The limit of 20
    // keeps the shift in range however high the count grows.
    int doublings = std::min(failures - backoff.free_failures, 20);
    return std::min(backoff.max_delay_ms, 1000LL << doublings);
}

}  // namespace

long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Taken take(soci::session& sql, const std::string& bucket, long long now, const Backoff& backoff) {
    sql << "INSERT INTO attempt_limits (bucket, failures, next_at, last_at) VALUES (:b, 0, 0, 0) "
           "ON CONFLICT (bucket) DO NOTHING",
        soci::use(bucket);
    int failures = 0;
    long long next_at = 0, last_at = 0;
    sql << "SELECT failures, next_at, last_at FROM attempt_limits WHERE bucket = :b", soci::use(bucket),
        soci::into(failures), soci::into(next_at), soci::into(last_at);
    // Rounded up, so 1 ms left is reported as 1 second, not 0.
    if (next_at > now) return {false, (next_at - now + 999) / 1000};
    // A new row has last_at 0, so its first attempt takes the restart branch too.
    int counted = last_at + backoff.forget_after_ms < now ? 1 : failures + 1;
    long long next = now + delay_after(counted, backoff);
    boost::optional<int> updated;
    // Compare-and-set on the state read above: of two racing attempts only one moves it.
    sql << "UPDATE attempt_limits SET failures = :f, next_at = :n, last_at = :now "
           "WHERE bucket = :b AND failures = :old_f AND last_at = :old_last RETURNING failures",
        soci::use(counted), soci::use(next), soci::use(now), soci::use(bucket), soci::use(failures),
        soci::use(last_at), soci::into(updated);
    if (!sql.got_data() || !updated) return {false, 1};
    return {true, 0};
}

void failed(soci::session& sql, const std::string& bucket, long long now, const Backoff& backoff) {
    int failures = 0;
    sql << "SELECT failures FROM attempt_limits WHERE bucket = :b", soci::use(bucket), soci::into(failures);
    if (!sql.got_data()) return;
    long long next = now + delay_after(failures, backoff);
    // The wait only moves forward: a later next_at set by another attempt stays.
    sql << "UPDATE attempt_limits SET next_at = :n, last_at = :now WHERE bucket = :b AND next_at < :n2",
        soci::use(next), soci::use(now), soci::use(bucket), soci::use(next);
}

void forgive(soci::session& sql, const std::string& bucket) {
    sql << "DELETE FROM attempt_limits WHERE bucket = :b", soci::use(bucket);
}

void give_back(soci::session& sql, const std::string& bucket) {
    sql << "UPDATE attempt_limits SET failures = failures - 1 WHERE bucket = :b AND failures > 0", soci::use(bucket);
}

}  // namespace tarnel::store::attempts
