/*
 * Checks who may read the metrics page and what it prints. AllowList parses a comma-separated list
 * of addresses and networks, and may_read_metrics applies it to the peer and also to the addresses
 * named in proxy headers. Registry gathers requests and uploads as they are reported, and render()
 * joins them with the Gauges passed in as Prometheus text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/metrics_page.hpp"
#include "metrics/allow_list.hpp"
#include "metrics/registry.hpp"

namespace tarnel {
namespace {

TEST(MetricsAllowList, MatchesAddressesAndNetworksOfBothFamilies) {
    // The number after the slash is how many leading bits must agree: /8 fixes the first byte, /24
    // the first three. An entry without one, such as ::1, matches that address alone. The space
    // after a comma is ignored.
    metrics::AllowList list("127.0.0.0/8, ::1,10.1.2.0/24,2001:db8::/32");
    struct Case {
        const char* address;
        bool allowed;
    };
    for (auto [address, allowed] : {Case{"127.0.0.1", true}, Case{"127.255.3.4", true}, Case{"::1", true},
                                    Case{"::ffff:127.0.0.1", true}, Case{"10.1.2.200", true},
                                    Case{"10.1.3.1", false}, Case{"128.0.0.1", false}, Case{"2001:db8:5::1", true},
                                    Case{"2001:db9::1", false}, Case{"::2", false}, Case{"", false},
                                    Case{"localhost", false}, Case{"127.0.0.1x", false}}) {
        EXPECT_EQ(list.allows(address), allowed) << address;
    }
    EXPECT_FALSE(metrics::AllowList("").allows("127.0.0.1")) << "an empty list allows nobody";
    // A bad list makes the constructor throw, so a typing error is not taken for a shorter list.
    // Prefixes end at 32 bits for IPv4 and 128 for IPv6.
    for (const char* bad : {"127.0.0.1/33", "::1/129", "10.0.0.0/", "nonsense", "10.0.0.0/8x"}) {
        EXPECT_THROW(metrics::AllowList{bad}, std::invalid_argument) << bad;
    }
}

TEST(MetricsAllowList, ForwardedCallersMustBeAllowedToo) {
    metrics::AllowList list("127.0.0.0/8,::1");
    http::Request request;
    request.remote_address = "127.0.0.1";
    EXPECT_TRUE(app::may_read_metrics(list, request));
    // One outside address is enough to refuse, although the peer and the other entry are local.
    request.headers["x-forwarded-for"] = "127.0.0.1, 203.0.113.9";
    EXPECT_FALSE(app::may_read_metrics(list, request)) << "a caller outside, through a proxy on this machine";
    request.headers["x-forwarded-for"] = "::1";
    EXPECT_TRUE(app::may_read_metrics(list, request));
    // Cleared so that x-real-ip is judged alone.
    request.headers.clear();
    request.headers["x-real-ip"] = "198.51.100.1";
    EXPECT_FALSE(app::may_read_metrics(list, request));
    request.headers.clear();
    request.remote_address = "192.0.2.7";
    request.headers["x-forwarded-for"] = "127.0.0.1";
    EXPECT_FALSE(app::may_read_metrics(list, request)) << "a header cannot make an outside peer local";
}

TEST(MetricsRegistry, CountsByRouteAndStatusWithCumulativeLatencyBuckets) {
    metrics::Registry registry;
    // Buckets are cumulative: 0.004 s is missing from le 0.0025 but counted from 0.005 on, 0.3 s
    // joins by 0.5, and 20 s appears only under +Inf, which makes 3. The histogram carries no
    // status, so the 404 is counted with the two 200s.
    registry.observe_request("GET", "/api/tasks/{id}", 200, 0.004);
    registry.observe_request("GET", "/api/tasks/{id}", 200, 0.3);
    registry.observe_request("GET", "/api/tasks/{id}", 404, 20);
    registry.observe_request("POST", "/api/folders", 201, 0.0001);
    registry.upload_started();
    metrics::Gauges gauges;
    gauges.workers = 8;
    gauges.workers_busy = 3;
    gauges.print_queue = 5;
    auto text = registry.render(gauges);
    for (const char* line : {
             R"(tarnel_http_requests_total{method="GET",route="/api/tasks/{id}",status="200"} 2)",
             R"(tarnel_http_requests_total{method="GET",route="/api/tasks/{id}",status="404"} 1)",
             R"(tarnel_http_requests_total{method="POST",route="/api/folders",status="201"} 1)",
             R"(tarnel_http_request_duration_seconds_bucket{method="GET",route="/api/tasks/{id}",le="0.0025"} 0)",
             R"(tarnel_http_request_duration_seconds_bucket{method="GET",route="/api/tasks/{id}",le="0.005"} 1)",
             R"(tarnel_http_request_duration_seconds_bucket{method="GET",route="/api/tasks/{id}",le="0.5"} 2)",
             R"(tarnel_http_request_duration_seconds_bucket{method="GET",route="/api/tasks/{id}",le="10"} 2)",
             R"(tarnel_http_request_duration_seconds_bucket{method="GET",route="/api/tasks/{id}",le="+Inf"} 3)",
             R"(tarnel_http_request_duration_seconds_count{method="GET",route="/api/tasks/{id}"} 3)",
             "# TYPE tarnel_http_request_duration_seconds histogram", "tarnel_workers_busy 3",
             "tarnel_print_queue_length 5", "tarnel_uploads_in_flight 1"}) {
        // The line end is part of the search, so that an expected value of 1 is not satisfied by
        // 10.
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\nin:\n" << text;
    }
    registry.upload_finished();
    // The upload count lives in the registry, so default gauges are enough to see it return to 0.
    EXPECT_NE(registry.render({}).find("tarnel_uploads_in_flight 0\n"), std::string::npos);
    EXPECT_EQ(registry.render({}).find("tarnel_print_queue_length"), std::string::npos)
        << "an unknown queue length is left out, not shown as 0";
}

}  // namespace
}  // namespace tarnel
