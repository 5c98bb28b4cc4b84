#pragma once
// A fixed set of threads for blocking work (database, password hashing) so that the network
// threads never wait on it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnel {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> job);
    // Waits until no job is queued or running (and every finished job's captures are released),
    // at most `timeout`. True when idle.
    bool drain(std::chrono::milliseconds timeout);
    void stop();

    std::size_t size() const { return m_threads.size(); }
    // Jobs running now, and jobs waiting for a thread.
    std::size_t busy();
    std::size_t queued();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    std::size_t m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace tarnel
