#pragma once
// The network side: accepts HTTP connections and hands each request to the dispatcher, on the
// network thread for inline requests and on the worker pool for the rest. The only place that
// knows the HTTP library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/worker_pool.hpp"
#include "http/dispatcher.hpp"

namespace tarnel::http {

struct TransportOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    std::size_t network_threads = 2;
    // Peers whose X-Forwarded-For names the client (a reverse proxy in front of the server).
    std::vector<std::string> trusted_proxies;
};

class Transport {
public:
    // `hashing` runs the requests whose route hashes passwords, `workers` the other blocking ones.
    Transport(TransportOptions options, const Dispatcher& dispatcher, WorkerPool& workers, WorkerPool& hashing);
    ~Transport();

    // Throws std::runtime_error with a readable reason when the address cannot be bound.
    void start();
    // Stops accepting, lets the requests in flight finish (up to `grace`), then closes.
    void stop(std::chrono::milliseconds grace);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace tarnel::http
