// The network side's own refusals are ordinary error answers: JSON, in the request's language.
#include "http/transport.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "core/app_error.hpp"

namespace tarnel::http {
namespace {

// Binds to port 0, so the kernel picks an unused loopback port, then reads the choice back with
// getsockname. The socket is closed before returning so that the transport can bind the port
// itself.
std::uint16_t free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Sends one request on a new connection and returns the whole answer (status line to body).
std::string round_trip(std::uint16_t port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        // A failed connection gives an empty answer, which holds no status, so a polling caller
        // simply tries again.
        return {};
    }
    ::send(fd, request.data(), request.size(), 0);
    std::string answer;
    char buffer[4096];
    // Reads until the peer closes or an error occurs, as one recv may return only part of the
    // answer. This relies on the "Connection: close" header that get() sends; on a connection kept
    // open the loop would keep waiting.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return answer;
}

std::string get(std::uint16_t port, const std::string& path, const std::string& language = "en") {
    return round_trip(port, "GET " + path + " HTTP/1.1\r\nHost: test\r\nAccept-Language: " + language +
                              "\r\nConnection: close\r\n\r\n");
}

std::string body_of(const std::string& answer) {
    auto end = answer.find("\r\n\r\n");
    // Skips the four bytes of the blank line that ends the headers. An answer without one yields
    // an empty body.
    return end == std::string::npos ? std::string{} : answer.substr(end + 4);
}

TEST(Transport, RequestsArrivingWhileItStopsGetTheTranslatedErrorBody) {
    // The two promises fix the order of events: entered tells the test that the slow handler is
    // running, release lets that handler finish.
    std::promise<void> entered;
    std::promise<void> release;
    auto released = release.get_future().share();
    Router router;
    router.add("GET", "/api/slow", {Access::open}, [&](RouteContext&) {
        entered.set_value();
        released.wait();
        return Response::json(200, R"({"done":true})");
    });
    router.add("GET", "/api/quick", {Access::open, true}, [](RouteContext&) { return Response::json(200, "{}"); });
    Dispatcher dispatcher(router, [](std::string_view) -> CurrentUser { fail(ErrorKind::unauthorized, "auth.required"); },
                          nullptr);
    WorkerPool workers(2);
    auto port = free_port();
    Transport transport({"127.0.0.1", port, 1, {}}, dispatcher, workers, workers);
    transport.start();

    auto slow = std::async(std::launch::async, [&] { return get(port, "/api/slow"); });
    // Stopping before the handler runs could refuse the slow request itself, and nothing would
    // then hold the stop open.
    entered.get_future().wait();
    // Runs on its own thread because stop waits for the slow request, which this thread has yet to
    // release.
    auto stopping = std::async(std::launch::async, [&] { transport.stop(std::chrono::seconds(10)); });
    // The slow request keeps the transport in its stopping phase until it is released.
    std::string refused;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The stop begins at some moment after the async call, so early requests may still get a 200.
    // Asking until a 503 appears avoids a fixed sleep, and the deadline keeps a failure from
    // looping forever.
    while (refused.find(" 503 ") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        refused = get(port, "/api/quick", "it");
    }
    // Must come before the release, while the transport is still refusing requests.
    std::string english = get(port, "/api/quick");
    release.set_value();
    stopping.get();

    EXPECT_NE(refused.find("HTTP/1.1 503 "), std::string::npos) << refused;
    EXPECT_NE(refused.find("application/json"), std::string::npos) << refused;
    EXPECT_EQ(body_of(refused), R"({"error":"Il server si sta arrestando"})");
    EXPECT_EQ(body_of(english), R"({"error":"The server is shutting down"})");
    // A request already in its handler when the stop began still gets its full answer.
    EXPECT_EQ(body_of(slow.get()), R"({"done":true})");
    workers.stop();
}

}  // namespace
}  // namespace tarnel::http
