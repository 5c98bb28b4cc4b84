/*
 * Runs a set of identical threads that each claim a job in one transaction, call the printer with
 * no transaction open, and record the outcome in a second one. The lease taken with the claim
 * covers the time between the two. m_stopping both ends the loops and serves as the cancel flag of
 * a transfer under way.
 */
#include "print/print_worker.hpp"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <variant>

#include "core/clock.hpp"
#include "core/messages.hpp"
#include "print/printer_address.hpp"
#include "store/print_job_repo.hpp"

namespace tarnel::print {

PrintWorker::PrintWorker(store::Database& db, WorkerPolicy policy) : m_db(db), m_policy(policy) {}

// The threads must be joined before the members go: destroying a joinable std::thread ends the
// process.
PrintWorker::~PrintWorker() { stop(); }

void PrintWorker::start() {
    if (!m_threads.empty()) return;
    // Done before any thread exists, since the first use of libcurl would otherwise set it up from
    // several threads.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_stopping = false;
    for (unsigned i = 0; i < std::max(1u, m_policy.threads); ++i) m_threads.emplace_back([this] { run(); });
}

void PrintWorker::stop() {
    if (m_threads.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a worker between testing the flag and going to sleep cannot
        // miss the notification.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads) thread.join();
    m_threads.clear();
}

void PrintWorker::run() {
    while (!m_stopping) {
        bool worked = false;
        try {
            worked = deliver_one();
        } catch (const std::exception& e) {
            // An exception leaving the thread would end the process. `worked` stays false, so the
            // loop pauses before it tries again.
            spdlog::error("print queue: {}", e.what());
        }
        // After a finished job the next is claimed at once; the pause comes only when nothing was
        // due or something failed.
        if (worked) continue;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, m_policy.poll_interval, [this] { return m_stopping.load(); });
    }
}

bool PrintWorker::deliver_one() {
    auto t = now();
    auto job = m_db.transaction([&](soci::session& sql) {
        auto stamp = to_iso(t);
        auto lease = to_iso(t + m_policy.lease);
        return store::print_jobs::claim_due(sql, stamp, lease);
    });
    if (!job) return false;
    // Checked again now that the name resolves to something: a name can be pointed anywhere
    // after the address was stored. A refused address is not retried.
    auto checked = resolve_printer(job->target_url, printer_policy());
    DeliveryResult result;
    bool refused = std::holds_alternative<std::string>(checked);
    if (refused) {
        result.error = translate(std::get<std::string>(checked), Lang::en);
    } else {
        result = post_json(job->target_url, job->payload, m_policy.delivery, m_stopping,
                           std::get<ResolvedPrinter>(checked).address);
    }
    // A delivery that succeeded during shutdown is still recorded, or it would be printed again.
    if (m_stopping && !result.delivered) return false;  // left leased: retried after the lease
    std::string status = "done";
    std::optional<std::string> error;
    auto next = now();
    if (!result.delivered) {
        error = result.error.substr(0, 500);
        if (refused || job->attempts >= m_policy.max_attempts) {
            status = "failed";
            spdlog::warn("print job {} failed after {} attempts: {}", job->id, job->attempts, *error);
        } else {
            status = "queued";
            // With the defaults, attempts 1, 2 and 3 are followed by pauses of 1, 2 and 4 seconds,
            // and attempt 4 is final.
            next += m_policy.first_retry * (1 << (job->attempts - 1));
        }
    }
    bool recorded = m_db.transaction([&](soci::session& sql) {
        auto when = to_iso(next);
        auto stamp = now_iso();
        return store::print_jobs::record(sql, *job, status, error, when, stamp);
    });
    if (!recorded) spdlog::warn("print job {}: claimed again by another server before its outcome was recorded", job->id);
    return true;
}

}  // namespace tarnel::print
