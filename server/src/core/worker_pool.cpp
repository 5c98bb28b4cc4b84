/*
 * Runs posted jobs on a fixed set of threads that share one queue, with a single mutex guarding
 * the queue, the running count and the stop flag. Stopping lets the threads empty the queue before
 * they are joined.
 */
#include "core/worker_pool.hpp"

#include <spdlog/spdlog.h>

namespace tarnel {

WorkerPool::WorkerPool(std::size_t threads) {
    m_threads.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) m_threads.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

bool WorkerPool::drain(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // Both conditions are needed: the queue can be empty while a job taken from it is still
    // running.
    return m_idle.wait_for(lock, timeout, [this] { return m_jobs.empty() && m_running == 0; });
}

void WorkerPool::stop() {
    {
        std::lock_guard lock(m_mutex);
        // A repeated call returns here, so the destructor can follow an explicit stop() without
        // joining threads twice.
        if (m_stopping) return;
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& t : m_threads) t.join();
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) return;  // stopping and nothing left
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Counted under the same lock as the removal, so drain() can't see an empty queue and
            // a zero count while this job is in hand.
            ++m_running;
        }
        // An exception leaving a thread function would end the whole process.
        try {
            job();
        } catch (const std::exception& e) {
            spdlog::error("worker job failed: {}", e.what());
        } catch (...) {
            spdlog::error("worker job failed with an unknown exception");
        }
        // Release what the job captured before it counts as finished: drain() promises that no
        // job holds anything any more (a request handle must not outlive the network side).
        job = nullptr;
        {
            std::lock_guard lock(m_mutex);
            --m_running;
            if (m_jobs.empty() && m_running == 0) m_idle.notify_all();
        }
    }
}

std::size_t WorkerPool::busy() {
    std::lock_guard lock(m_mutex);
    return m_running;
}

std::size_t WorkerPool::queued() {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

}  // namespace tarnel
