#pragma once
// What /api/health reports: the server answers and its database can be read. A load balancer
// asks many times a second, so the answer never waits for the database: a background thread
// reads it every `k_period`, and the answer is what the last read found.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "store/database.hpp"

namespace tarnel::services {

class HealthService {
public:
    // Between two reads of the database.
    static constexpr std::chrono::milliseconds k_period{500};
    // A read that has not come back for this long (a database that hangs) counts as a failure.
    static constexpr std::chrono::milliseconds k_valid{3000};

    explicit HealthService(store::Database& db) : m_db(db) {}
    ~HealthService();
    HealthService(const HealthService&) = delete;
    HealthService& operator=(const HealthService&) = delete;

    // Starts the background reads (the first before returning); stop() ends them.
    void start();
    void stop();

    // True when the last read of the database succeeded and is recent. Never blocks.
    bool database_reachable() const;

private:
    bool read_database();  // logs the reason of a failure when the state changes
    void run();

    store::Database& m_db;
    std::atomic<bool> m_reachable{false};
    std::atomic<long long> m_read_at_ms{0};  // steady clock; 0: never
    bool m_logged_failure = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace tarnel::services
