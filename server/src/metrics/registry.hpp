#pragma once
// What GET /metrics tells, in the Prometheus text format: requests by route and status, their
// latency, and gauges read when scraped (busy workers, database time, print queue, uploads).

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace tarnel::metrics {

// Read from the rest of the server at scrape time.
struct Gauges {
    std::size_t workers = 0;
    std::size_t workers_busy = 0;
    std::size_t jobs_queued = 0;
    double database_seconds = 0;
    std::uint64_t database_uses = 0;
    std::optional<long long> print_queue;  // nullopt when the database could not be asked
};

class Registry {
public:
    static constexpr std::array<double, 12> k_buckets{0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                       0.1,   0.25,   0.5,   1,    2.5,   10};

    // `route`: the route's pattern ("/api/tasks/{id}"), "static" or "unmatched" — never the
    // request's own path, so that ids and tokens do not become labels.
    void observe_request(std::string_view method, std::string_view route, int status, double seconds);

    // Uploads being taken in and stored right now.
    void upload_started() { ++m_uploads; }
    void upload_finished() { --m_uploads; }

    std::string render(const Gauges& gauges) const;

private:
    struct Latency {
        std::array<std::uint64_t, k_buckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex m_mutex;
    // Orders keys of strings and lookups of views of the request's labels alike, so that
    // finding a known key allocates nothing.
    struct LabelsLess {
        using is_transparent = void;
        static std::string_view view(const std::string& s) { return s; }
        static std::string_view view(std::string_view s) { return s; }
        static int view(int i) { return i; }
        template <typename... T>
        static auto views(const std::tuple<T...>& key) {
            return std::apply([](const auto&... part) { return std::tuple{view(part)...}; }, key);
        }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return views(a) < views(b);
        }
    };

    std::map<std::tuple<std::string, std::string, int>, std::uint64_t, LabelsLess> m_requests;
    std::map<std::tuple<std::string, std::string>, Latency, LabelsLess> m_latency;
    std::atomic<long long> m_uploads{0};
};

}  // namespace tarnel::metrics
