#include "http/transport.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <filesystem>
#include <restinio/all.hpp>
#include <thread>

#include "http/error_mapper.hpp"

namespace tarnel::http {

// Per-route body limits, applied while a request arrives. The HTTP library checks one limit for
// every request and reserves a declared Content-Length up front; the parser callbacks below ask
// the dispatcher for the route's own limit once the headers are in, and then drop a body that is
// too large instead of holding it: the request reaches the dispatcher marked `body_refused` and
// is answered 413. Nothing above k_hard_body_bytes is read at all (the connection is closed).
namespace body_limits {

constexpr std::uint64_t k_hard_body_bytes = 64ull * 1024 * 1024;
constexpr std::string_view k_refused_field = "x-tarnel-body-refused";
constexpr std::string_view k_limit_field = "x-tarnel-body-limit";

// The dispatcher of the running transport (there is one per process).
std::atomic<const Dispatcher*> g_dispatcher{nullptr};

struct Methods : restinio::default_http_methods_t {};

using Context = restinio::impl::http_parser_ctx_t;

Context& context(http_parser* parser) {
    return *reinterpret_cast<Context*>(parser->data);
}

void refuse(Context& ctx) {
    ctx.m_header.set_field(std::string(k_refused_field), "1");
    std::string().swap(ctx.m_body);  // give the memory back, not only the length
}

int on_headers_complete(http_parser* parser) {
    auto& ctx = context(parser);
    ctx.m_leading_headers_completed = true;
    // Our own fields are ours: a client cannot raise its limit by sending them.
    ctx.m_header.remove_all_of(k_refused_field);
    ctx.m_header.remove_all_of(k_limit_field);
    // A request without Content-Length that is not chunked has no body: no limit to look up.
    bool may_have_body = (parser->flags & F_CHUNKED) != 0 || (parser->content_length != ULLONG_MAX && parser->content_length > 0);
    if (!may_have_body) return 0;
    std::size_t limit = k_open_body_bytes;
    if (const auto* dispatcher = g_dispatcher.load()) {
        std::string_view target = ctx.m_header.request_target();
        auto path = percent_decode(target.substr(0, target.find('?')), false);
        limit = dispatcher->body_limit(http_method_str(static_cast<http_method>(parser->method)), path);
    }
    ctx.m_header.set_field(std::string(k_limit_field), std::to_string(limit));
    if (parser->content_length != ULLONG_MAX && parser->content_length > 0) {
        if (parser->content_length > k_hard_body_bytes) return -1;
        if (parser->content_length > limit) {
            refuse(ctx);
        } else {
            ctx.m_body.reserve(static_cast<std::size_t>(parser->content_length));
        }
    }
    return 0;
}

int on_body(http_parser* parser, const char* at, std::size_t length) {
    auto& ctx = context(parser);
    if (ctx.m_header.has_field(k_refused_field)) return 0;
    std::size_t limit = 0;
    auto text = ctx.m_header.get_field_or(k_limit_field, std::string("0"));
    std::from_chars(text.data(), text.data() + text.size(), limit);
    if (ctx.m_body.size() + length > limit) {
        refuse(ctx);
        return 0;
    }
    try {
        ctx.m_body.append(at, length);
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

// Chunk positions are not used; recording them would cost memory per chunk of any size.
int on_chunk_header(http_parser*) {
    return 0;
}

}  // namespace body_limits
}  // namespace tarnel::http

template <>
inline http_parser_settings restinio::impl::create_parser_settings<tarnel::http::body_limits::Methods>() noexcept {
    auto settings = create_parser_settings<restinio::default_http_methods_t>();
    settings.on_headers_complete = tarnel::http::body_limits::on_headers_complete;
    settings.on_body = tarnel::http::body_limits::on_body;
    settings.on_chunk_header = tarnel::http::body_limits::on_chunk_header;
    return settings;
}

namespace tarnel::http {
namespace {

// Each network thread runs an event loop of its own with its own listening socket and the
// connections that socket accepted, so a connection never moves between threads and needs no
// strand. Answers written from the workers are posted to their connection's loop by the library.
struct Traits : restinio::single_thread_traits_t<restinio::asio_timer_manager_t, restinio::null_logger_t> {
    using http_methods_mapper_t = body_limits::Methods;
};

// An event loop that one thread runs: the library can skip waking other threads.
restinio::io_context_holder_t one_thread_loop() {
    return {std::make_shared<restinio::asio_ns::io_context>(1)};
}

// The listening sockets of the loops share one port; the kernel spreads new connections over
// them. Only the first socket binds without it, so a port that another process already listens
// on is refused as before; it allows sharing once bound, before it listens.
using reuse_port = restinio::asio_ns::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;

// A request that waited this long for a worker is answered "busy" instead of being handled: its
// client has likely given up, and the library would close the connection at `k_handling_limit`.
constexpr auto k_queue_limit = std::chrono::seconds(60);
constexpr auto k_handling_limit = std::chrono::seconds(120);

// The language of a request that could not be read whole.
Lang header_lang(const restinio::request_t& in) {
    return lang_from_accept_language(in.header().get_field_or("accept-language", ""));
}

const char* reason_phrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 422: return "Unprocessable Entity";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 507: return "Insufficient Storage";
        default: return "Status";
    }
}

// An IPv4 address in dotted form without the C library's formatted printing (once per request).
std::string address_text(const restinio::asio_ns::ip::address& address) {
    if (!address.is_v4()) return address.to_string();
    auto bytes = address.to_v4().to_bytes();
    char text[16];
    char* end = text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) *end++ = '.';
        end = std::to_chars(end, text + sizeof text, bytes[i]).ptr;
    }
    return std::string(text, end);
}

Request convert(restinio::request_t& in, const std::vector<std::string>& trusted_proxies) {
    Request out;
    const auto& header = in.header();
    out.method = header.method().c_str();
    out.target = std::string(header.request_target());
    out.path = percent_decode(header.path(), false);
    out.query = parse_query(header.query());
    header.for_each_field([&](const restinio::http_header_field_t& field) {
        if (field.name() == body_limits::k_refused_field) {
            out.body_refused = true;
            return;
        }
        if (field.name() == body_limits::k_limit_field) return;
        std::string name(field.name());
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto [it, inserted] = out.headers.emplace(std::move(name), field.value());
        if (!inserted) it->second += ", " + field.value();
    });
    // The request object is ours alone and its body is not read again: take it instead of
    // copying it (uploads are up to tens of megabytes).
    out.body = std::move(const_cast<std::string&>(in.body()));
    out.remote_address = client_address(address_text(in.remote_endpoint().address()), out.header("x-forwarded-for"),
                                        trusted_proxies);
    return out;
}

std::size_t body_length(const Response& response) {
    if (!response.body_file.empty()) {
        std::error_code ec;
        auto size = std::filesystem::file_size(response.body_file, ec);
        return ec ? 0 : static_cast<std::size_t>(size);
    }
    return response.shared_body ? response.shared_body->size() : response.body.size();
}

}  // namespace

struct Transport::Impl {
    Impl(TransportOptions o, const Dispatcher& d, WorkerPool& w, WorkerPool& h)
        : options(std::move(o)), dispatcher(d), workers(w), hashing(h) {}

    TransportOptions options;
    const Dispatcher& dispatcher;
    WorkerPool& workers;
    WorkerPool& hashing;
    std::vector<restinio::running_server_handle_t<Traits>> loops;
    std::atomic<bool> stopping{false};
    std::atomic<long> in_flight{0};

    restinio::server_settings_t<Traits> settings(std::uint16_t port, std::uint16_t* bound_port);

    void close_loops() {
        for (auto& loop : loops) loop->stop();
        for (auto& loop : loops) loop->wait();
        loops.clear();
    }

    void respond(const restinio::request_handle_t& request, Response response) {
        restinio::http_status_line_t status{
            restinio::http_status_code_t{static_cast<std::uint16_t>(response.status)}, reason_phrase(response.status)};
        if (request->header().method() == restinio::http_method_head()) {
            // The headers a GET would get, its Content-Length included, and no body.
            auto builder = request->create_response<restinio::user_controlled_output_t>(status);
            for (auto& [name, value] : response.headers) builder.append_header(name, std::move(value));
            builder.set_content_length(body_length(response));
            builder.done([this](const auto&) { --in_flight; });
            return;
        }
        auto builder = request->create_response(status);
        for (auto& [name, value] : response.headers) builder.append_header(name, std::move(value));
        if (!response.body_file.empty()) {
            try {
                builder.set_body(restinio::sendfile(response.body_file));
            } catch (const std::exception& e) {
                // Removed since the handler found it (replaced or cleared meanwhile).
                spdlog::warn("cannot send {}: {}", response.body_file, e.what());
                builder.set_body(std::string{});
            }
        } else if (response.shared_body) {
            builder.set_body(std::move(response.shared_body));
        } else {
            builder.set_body(std::move(response.body));
        }
        builder.done([this](const auto&) { --in_flight; });
    }

    restinio::request_handling_status_t handle(restinio::request_handle_t request) {
        ++in_flight;
        try {
            auto routed = std::make_shared<RoutedRequest>(dispatcher.route(convert(*request, options.trusted_proxies)));
            if (stopping) {
                respond(request, error_response(ErrorKind::unavailable, "request.shutting_down", routed->request.lang()));
            } else if (Dispatcher::runs_inline(*routed)) {
                respond(request, dispatcher.dispatch(*routed));
            } else {
                auto& pool = Dispatcher::hashes_passwords(*routed) ? hashing : workers;
                auto arrived = std::chrono::steady_clock::now();
                pool.post([this, request, routed, arrived] {
                    if (std::chrono::steady_clock::now() - arrived > k_queue_limit) {
                        respond(request, error_response(ErrorKind::unavailable, "request.busy", routed->request.lang()));
                    } else {
                        respond(request, dispatcher.dispatch(*routed));
                    }
                });
            }
        } catch (const std::exception& e) {
            spdlog::error("request could not be handled: {}", e.what());
            respond(request, error_response(ErrorKind::bad_request, "request.malformed", header_lang(*request)));
        }
        return restinio::request_accepted();
    }
};

Transport::Transport(TransportOptions options, const Dispatcher& dispatcher, WorkerPool& workers, WorkerPool& hashing)
    : m_impl(std::make_unique<Impl>(std::move(options), dispatcher, workers, hashing)) {}

Transport::~Transport() {
    if (!m_impl->loops.empty()) stop(std::chrono::milliseconds(0));
}

// `bound_port` is given for the first loop only: its socket binds alone, then allows sharing and
// tells the port it got; the other loops' sockets share from the start.
restinio::server_settings_t<Traits> Transport::Impl::settings(std::uint16_t port, std::uint16_t* bound_port) {
    return restinio::server_settings_t<Traits>{}
        .address(options.host)
        .port(port)
        .incoming_http_msg_limits(restinio::incoming_http_msg_limits_t{}.max_body_size(body_limits::k_hard_body_bytes))
        .read_next_http_message_timelimit(std::chrono::seconds(60))
        .handle_request_timeout(k_handling_limit)
        .write_http_response_timelimit(std::chrono::seconds(120))
        .acceptor_options_setter([bound_port](restinio::acceptor_options_t& acceptor) {
            acceptor.set_option(restinio::asio_ns::ip::tcp::acceptor::reuse_address(true));
            if (!bound_port) acceptor.set_option(reuse_port(true));
        })
        .acceptor_post_bind_hook([bound_port](restinio::asio_ns::ip::tcp::acceptor& acceptor) {
            if (!bound_port) return;
            acceptor.set_option(reuse_port(true));
            *bound_port = acceptor.local_endpoint().port();
        })
        // Answers go out as soon as they are written: without this, the last small piece of an
        // answer can wait for the client's delayed ACK (40 ms).
        .socket_options_setter([](restinio::socket_options_t& socket) {
            socket.set_option(restinio::asio_ns::ip::tcp::no_delay{true});
        })
        .request_handler([this](auto request) { return handle(std::move(request)); });
}

void Transport::start() {
    auto* impl = m_impl.get();
    body_limits::g_dispatcher = &impl->dispatcher;
    auto count = std::max<std::size_t>(1, impl->options.network_threads);
    auto port = impl->options.port;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            // The first loop's bound port is the one the others join (the system's choice for 0).
            impl->loops.push_back(
                restinio::run_async(one_thread_loop(), impl->settings(port, i == 0 ? &port : nullptr), 1));
        }
    } catch (const std::exception& e) {
        impl->close_loops();
        throw std::runtime_error("cannot listen on " + impl->options.host + ":" + std::to_string(impl->options.port) +
                                 ": " + e.what());
    }
}

void Transport::stop(std::chrono::milliseconds grace) {
    auto* impl = m_impl.get();
    if (impl->loops.empty()) return;
    impl->stopping = true;
    auto deadline = std::chrono::steady_clock::now() + grace;
    while (impl->in_flight > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Jobs still hold their request handles for a moment after the answer is written; the
    // connections they point to must outlive them.
    auto left = [&] {
        return std::max(std::chrono::milliseconds(1000),
                        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    };
    impl->workers.drain(left());
    impl->hashing.drain(left());
    impl->close_loops();
}

}  // namespace tarnel::http
