/*
 * Keeps request counts and latencies in memory and writes them out as text for a scrape.
 * observe_request updates both maps under one mutex, and render holds the same mutex while it
 * walks them, then releases it before adding the gauges its caller collected. Uploads are counted
 * in an atomic outside that lock. Entries are added when a combination of labels is first seen and
 * stay for the life of the registry, so callers must keep the set of label values small.
 */
#include "metrics/registry.hpp"

#include <fmt/format.h>

namespace tarnel::metrics {
namespace {

// Label values: backslash, double quote and line feed escaped.
std::string label(std::string_view value) {
    std::string out;
    for (char c : value) {
        // An unescaped quote would end the label early: a"b is written as a\"b.
        if (c == '\\' || c == '"') out.push_back('\\');
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out.push_back(c);
    }
    return out;
}

void gauge(std::string& out, std::string_view name, std::string_view help, double value) {
    out += fmt::format("# HELP {0} {1}\n# TYPE {0} gauge\n{0} {2}\n", name, help, value);
}

}  // namespace

// The counter is kept per status, but the latency is not: a route's histogram mixes its successes
// and its errors.
void Registry::observe_request(std::string_view method, std::string_view route, int status, double seconds) {
    std::lock_guard lock(m_mutex);
    auto count = m_requests.find(std::tuple{method, route, status});
    // A new counter starts at 0, so the increment below serves new and known keys alike.
    if (count == m_requests.end()) count = m_requests.emplace(std::tuple{std::string(method), std::string(route), status}, 0).first;
    ++count->second;
    auto found = m_latency.find(std::tuple{method, route});
    if (found == m_latency.end()) found = m_latency.emplace(std::tuple{std::string(method), std::string(route)}, Latency{}).first;
    auto& latency = found->second;
    for (std::size_t i = 0; i < k_buckets.size(); ++i) {
        // Buckets are cumulative, as the histogram format wants: a request of 0.03 s raises the
        // seven buckets from 0.05 to 10. One of 20 s raises none and shows only in `count`.
        if (seconds <= k_buckets[i]) ++latency.buckets[i];
    }
    ++latency.count;
    latency.sum += seconds;
}

std::string Registry::render(const Gauges& gauges) const {
    std::string out;
    {
        // One lock over both maps means a request appears in the counter and the histogram
        // together or in neither.
        std::lock_guard lock(m_mutex);
        out += "# HELP tarnel_http_requests_total Requests answered, by route and status.\n"
               "# TYPE tarnel_http_requests_total counter\n";
        for (const auto& [key, count] : m_requests) {
            const auto& [method, route, status] = key;
            // Doubled braces are fmt's way to write a literal brace around the labels.
            out += fmt::format("tarnel_http_requests_total{{method=\"{}\",route=\"{}\",status=\"{}\"}} {}\n",
                               label(method), label(route), status, count);
        }
        out += "# HELP tarnel_http_request_duration_seconds Time from a request's arrival at the server to its "
               "answer.\n# TYPE tarnel_http_request_duration_seconds histogram\n";
        for (const auto& [key, latency] : m_latency) {
            auto labels = fmt::format("method=\"{}\",route=\"{}\"", label(std::get<0>(key)), label(std::get<1>(key)));
            for (std::size_t i = 0; i < k_buckets.size(); ++i) {
                out += fmt::format("tarnel_http_request_duration_seconds_bucket{{{},le=\"{}\"}} {}\n", labels,
                                   k_buckets[i], latency.buckets[i]);
            }
            // The +Inf bucket is the total count, which includes requests slower than the last
            // bound.
            out += fmt::format("tarnel_http_request_duration_seconds_bucket{{{},le=\"+Inf\"}} {}\n", labels,
                               latency.count);
            out += fmt::format("tarnel_http_request_duration_seconds_sum{{{}}} {}\n", labels, latency.sum);
            out += fmt::format("tarnel_http_request_duration_seconds_count{{{}}} {}\n", labels, latency.count);
        }
    }
    gauge(out, "tarnel_workers", "Threads for request handling.", static_cast<double>(gauges.workers));
    gauge(out, "tarnel_workers_busy", "Worker threads handling a request now.", static_cast<double>(gauges.workers_busy));
    gauge(out, "tarnel_worker_jobs_queued", "Requests waiting for a worker.", static_cast<double>(gauges.jobs_queued));
    out += fmt::format(
        "# HELP tarnel_database_seconds_total Time database connections were held by requests and jobs.\n"
        "# TYPE tarnel_database_seconds_total counter\ntarnel_database_seconds_total {}\n"
        "# HELP tarnel_database_uses_total Times a database connection was taken.\n"
        "# TYPE tarnel_database_uses_total counter\ntarnel_database_uses_total {}\n",
        gauges.database_seconds, gauges.database_uses);
    // Without a value the series is left out, since a 0 would say that the queue is empty.
    if (gauges.print_queue) {
        gauge(out, "tarnel_print_queue_length", "Print jobs waiting or being sent (all servers on the database).",
              static_cast<double>(*gauges.print_queue));
    }
    gauge(out, "tarnel_uploads_in_flight", "Uploads being taken in and stored now.", static_cast<double>(m_uploads.load()));
    return out;
}

}  // namespace tarnel::metrics
