#pragma once
// The background thread that delivers queued print jobs: it claims due jobs from the database
// (safe with several server instances), POSTs them, and records the outcome, retrying a failed
// delivery a few times with growing pauses.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "print/delivery.hpp"
#include "store/database.hpp"

namespace tarnel::print {

struct WorkerPolicy {
    std::chrono::milliseconds poll_interval{250};
    int max_attempts = 4;
    std::chrono::seconds first_retry{1};  // then doubled per attempt
    std::chrono::seconds lease{60};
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
    std::thread m_thread;
};

}  // namespace tarnel::print
