/*
 * Moves print jobs through a queue held in the database. A job is inserted as queued, claim_due
 * turns it into sending under a lease, and record writes how that attempt ended. Both later steps
 * repeat in their WHERE clause what the worker last saw, so a worker whose view is out of date
 * changes nothing.
 */
#include "store/print_job_repo.hpp"

#include "store/soci_optional.hpp"

namespace tarnel::store::print_jobs {

long long insert(soci::session& sql, const PrintJobRow& job, const std::string& now) {
    long long id = 0;
    // next_attempt_at starts as `now`, so the job is due at once.
    sql << "INSERT INTO print_jobs (user_id, source, payload, target_url, status, attempts, next_attempt_at, "
           "created_at, updated_at) VALUES (:u, :s, :p, :t, 'queued', 0, :next, :now, :now2) RETURNING id",
        soci::use(job.user_id), soci::use(job.source), soci::use(job.payload), soci::use(job.target_url),
        soci::use(now), soci::use(now), soci::use(now), soci::into(id);
    return id;
}

std::optional<PrintJobRow> claim_due(soci::session& sql, const std::string& now, const std::string& lease_until) {
    // Servers sharing the queue all look at the oldest due job first; the ones that lose it to
    // another look again, and see the winner's claim.
    for (int look = 0; look < 8; ++look) {
        // A fresh row for each look, so nothing from a lost claim carries over.
        PrintJobRow job;
        // A job whose printer address has a delivery in progress (leased, lease not over) waits.
        sql << "SELECT id, status, next_attempt_at FROM print_jobs p WHERE status IN ('queued', 'sending') "
               "AND next_attempt_at <= :now AND NOT EXISTS (SELECT 1 FROM print_jobs o WHERE o.target_url = "
               "p.target_url AND o.status = 'sending' AND o.next_attempt_at > :now2) ORDER BY next_attempt_at, id "
               "LIMIT 1",
            soci::use(now), soci::use(now), soci::into(job.id), soci::into(job.status), soci::into(job.next_attempt_at);
        if (!sql.got_data()) return std::nullopt;
        // Only the worker that still sees the row as it was read wins it.
        sql << "UPDATE print_jobs SET status = 'sending', attempts = attempts + 1, next_attempt_at = :lease, "
               "updated_at = :now WHERE id = :id AND status = :status AND next_attempt_at = :seen "
               "RETURNING user_id, source, payload, target_url, attempts",
            soci::use(lease_until), soci::use(now), soci::use(job.id), soci::use(job.status),
            soci::use(job.next_attempt_at), soci::into(job.user_id), soci::into(job.source), soci::into(job.payload),
            soci::into(job.target_url), soci::into(job.attempts);
        // No row came back: another worker changed the status or next_attempt_at between the two
        // statements.
        if (!sql.got_data()) continue;
        // The copy still holds the status and time read before the claim; bring it in line with
        // the stored row.
        job.status = "sending";
        job.next_attempt_at = lease_until;
        return job;
    }
    // Eight lost looks end here too, so nullopt does not prove that the queue has nothing due.
    return std::nullopt;
}

bool record(soci::session& sql, const PrintJobRow& claimed, const std::string& status,
            const std::optional<std::string>& error, const std::string& next_attempt_at, const std::string& now) {
    auto last_error = to_db(error);
    long long id = 0;
    // The attempt count identifies the claim. If a worker claimed attempt 2, its lease ran out and
    // another claimed attempt 3, the late result for 2 matches no row and the newer attempt
    // stands.
    sql << "UPDATE print_jobs SET status = :s, last_error = :e, next_attempt_at = :n, updated_at = :now "
           "WHERE id = :id AND status = 'sending' AND attempts = :attempts RETURNING id",
        soci::use(status), soci::use(last_error), soci::use(next_attempt_at), soci::use(now), soci::use(claimed.id),
        soci::use(claimed.attempts), soci::into(id);
    return sql.got_data();
}

long long waiting(soci::session& sql) {
    long long count = 0;
    sql << "SELECT COUNT(*) FROM print_jobs WHERE status IN ('queued', 'sending')", soci::into(count);
    return count;
}

}  // namespace tarnel::store::print_jobs
