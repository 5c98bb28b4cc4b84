#pragma once
// The background threads that deliver queued print jobs: each claims a due job from the database
// (safe with several server instances), POSTs it, and records the outcome, retrying a failed
// delivery a few times with growing pauses. Deliveries run in parallel, but never two at once to
// the same printer address, so a printer that hangs holds up only its own jobs.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "print/delivery.hpp"
#include "store/database.hpp"

namespace tarnel::print {

struct WorkerPolicy {
    std::chrono::milliseconds poll_interval{250};
    int max_attempts = 4;
    std::chrono::seconds first_retry{1};  // then doubled per attempt
    std::chrono::seconds lease{60};
    unsigned threads = 4;
    DeliveryLimits delivery;
};

class PrintWorker {
public:
    PrintWorker(store::Database& db, WorkerPolicy policy = {});
    ~PrintWorker();
    PrintWorker(const PrintWorker&) = delete;
    PrintWorker& operator=(const PrintWorker&) = delete;

    void start();
    // Aborts a delivery in progress and joins the thread; its job is retried after the lease.
    void stop();

private:
    void run();
    bool deliver_one();  // false when nothing was due

    store::Database& m_db;
    WorkerPolicy m_policy;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
};

}  // namespace tarnel::print
