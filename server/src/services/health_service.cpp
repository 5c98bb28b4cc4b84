/*
 * Keeps a recent verdict on whether the database can be read, so that a health request costs a few
 * atomic loads. start() makes the first read itself and then hands over to a thread that repeats
 * it; stop() wakes and joins that thread, and the destructor calls it.
 */
#include "services/health_service.hpp"

#include <spdlog/spdlog.h>

#include "core/app_error.hpp"
#include "store/health_repo.hpp"

namespace tarnel::services {
namespace {

long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

HealthService::~HealthService() {
    stop();
}

void HealthService::start() {
    if (m_thread.joinable()) return;
    read_database();
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void HealthService::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool HealthService::database_reachable() const {
    auto read_at = m_read_at_ms.load(std::memory_order_acquire);
    // Age counts as well as result: with a read hanging, a success from 3000 ms ago no longer
    // answers true.
    return read_at != 0 && now_ms() - read_at < k_valid.count() && m_reachable.load(std::memory_order_relaxed);
}

bool HealthService::read_database() {
    bool reachable = false;
    std::string failure;
    try {
        m_db.read([](soci::session& sql) { store::health::read_origin(sql); });
        reachable = true;
    } catch (const AppError& e) {
        failure = "is not available: " + e.text();
    } catch (const std::exception& e) {
        failure = std::string("cannot be read: ") + e.what();
    }
    if (!reachable && !m_logged_failure) spdlog::warn("health: the database {}", failure);
    if (reachable && m_logged_failure) spdlog::info("health: the database can be read again");
    m_logged_failure = !reachable;
    m_reachable.store(reachable, std::memory_order_relaxed);
    // Stored last with release, paired with the acquire load in database_reachable(), so a reader
    // who sees this time also sees the result belonging to it or a newer one.
    m_read_at_ms.store(now_ms(), std::memory_order_release);
    return reachable;
}

void HealthService::run() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, k_period, [this] { return m_stopping; })) {
        // Released during the read so that stop() can set the flag without waiting for the
        // database.
        lock.unlock();
        read_database();
        lock.lock();
    }
}

}  // namespace tarnel::services
