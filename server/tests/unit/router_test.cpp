/*
 * Checks how the router picks a route, reads its parameters and guards its table. The matching
 * test fills a small router through a shared helper, then runs a table of requests against it and
 * compares the pattern found, or the reason none was found. The other tests build their own
 * context or router, so no state passes between tests. Handlers are never run here, which is why
 * they return an empty response.
 */
#include "http/router.hpp"

#include <gtest/gtest.h>

#include "core/app_error.hpp"

namespace tarnel::http {
namespace {

Router sample_router() {
    Router r;
    auto noop = [](RouteContext&) { return Response{}; };
    r.add("GET", "/api/folders", {}, noop);
    r.add("GET", "/api/folders/{id}", {}, noop);
    // Added after {id} on purpose: "trash" would fit that parameter too, so the match must not
    // depend on the order of registration.
    r.add("GET", "/api/folders/trash", {}, noop);
    r.add("POST", "/api/folders/{id}/items/reorder", {}, noop);
    r.add("GET", "/api/public/shares/{token}/files/{fileId}/download", {Access::open}, noop);
    return r;
}

struct MatchCase {
    const char* method;
    const char* path;
    const char* pattern;  // nullptr: no route
    // Compared only when pattern is nullptr. True means the path exists under another method, as
    // with DELETE on /api/folders; a trailing slash makes the path unknown.
    bool path_known;
};

TEST(Router, MatchesLiteralsBeforeParametersAndReportsKnownPaths) {
    auto router = sample_router();
    const MatchCase cases[] = {
        {"GET", "/api/folders", "/api/folders", false},
        {"GET", "/api/folders/7", "/api/folders/{id}", false},
        {"GET", "/api/folders/trash", "/api/folders/trash", false},
        {"POST", "/api/folders/7/items/reorder", "/api/folders/{id}/items/reorder", false},
        {"GET", "/api/folders/7/items/reorder", nullptr, true},
        {"DELETE", "/api/folders", nullptr, true},
        {"GET", "/api/folders/", nullptr, false},
        {"GET", "/api/folder", nullptr, false},
        {"GET", "/api/public/shares/abc/files/3/download", "/api/public/shares/{token}/files/{fileId}/download", false},
    };
    for (const auto& c : cases) {
        auto match = router.match(c.method, c.path);
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        if (c.pattern) {
            ASSERT_NE(match.route, nullptr);
            EXPECT_EQ(match.route->pattern, c.pattern);
        } else {
            EXPECT_EQ(match.route, nullptr);
            EXPECT_EQ(match.path_known, c.path_known);
        }
    }
    auto match = router.match("GET", "/api/public/shares/abc/files/3/download");
    EXPECT_EQ(match.params.at("token"), "abc");
    EXPECT_EQ(match.params.at("fileId"), "3");
}

TEST(Router, IdParametersAcceptOnlyPositiveIntegers) {
    Request request;
    // The value must be a number as a whole, so "12abc" is not read as 12. The twenty-digit value
    // exceeds even an unsigned 64-bit integer and must throw rather than wrap.
    for (const char* bad : {"0", "-1", "abc", "1.5", "12abc", "99999999999999999999", ""}) {
        RouteContext ctx{request, {{"id", bad}}, nullptr};
        EXPECT_THROW(ctx.id_param(), AppError) << bad;
    }
    RouteContext ctx{request, {{"id", "42"}}, nullptr};
    EXPECT_EQ(ctx.id_param(), 42);
}

TEST(Router, RefusesTheSameRouteTwice) {
    Router r;
    auto noop = [](RouteContext&) { return Response{}; };
    r.add("GET", "/api/x", {}, noop);
    EXPECT_THROW(r.add("GET", "/api/x", {}, noop), std::logic_error);
}

}  // namespace
}  // namespace tarnel::http
