#include "app/server_app.hpp"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/commands.hpp"
#include "app/logging.hpp"
#include "app/metrics_page.hpp"
#include "app/service_graph.hpp"
#include "blobs/directory_blob_store.hpp"
#include "blobs/document_storage.hpp"
#include "core/app_error.hpp"
#include "core/clock.hpp"
#include "core/messages.hpp"
#include "core/worker_pool.hpp"
#include "crypto/crypto.hpp"
#include "handlers/routes.hpp"
#include "http/dispatcher.hpp"
#include "http/transport.hpp"
#include "print/print_worker.hpp"
#include "print/printer_address.hpp"
#include "services/auth_service.hpp"
#include "store/migrations.hpp"

namespace tarnel::app {
namespace {

namespace fs = std::filesystem;

// Room for the kept answers of big listings (a workspace of 10,000 tasks lists in about 5 MB).
constexpr std::size_t k_answer_cache_bytes = 64 * 1024 * 1024;

// Creates the data directory and proves it writable; the reason when it is not.
std::optional<std::string> prepare_data_dir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(dir, ec)) return "not a directory";
    auto probe = dir / ".write-test";
    {
        std::ofstream out(probe);
        if (!(out << "ok")) return "not writable";
    }
    fs::remove(probe, ec);
    return std::nullopt;
}

// "origin.w12.t3": the revisions of the given areas, as the tag of a listing that shows them.
std::optional<std::string> revision_tag(store::Database& db, unsigned areas) {
    auto revisions = db.revisions();
    if (!revisions) return std::nullopt;
    auto tag = std::to_string(revisions->origin);
    if (areas & http::workspace) tag += ".w" + std::to_string(revisions->workspace);
    if (areas & http::timers) tag += ".t" + std::to_string(revisions->timers);
    if (areas & http::shares) tag += ".s" + std::to_string(revisions->shares);
    return tag;
}

fs::path client_dir(const Config& config) {
    if (!config.client_dir.empty()) return config.client_dir;
    return fs::path("client") / "dist";
}

// `tarnel-server create-admin`: the operator claims a server before exposing it.
int create_admin(const Config& config, store::Database& db) {
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    services::AuthService auth(db, {});
    try {
        auto name = config.create_admin.name.empty() ? std::nullopt : std::optional<std::string>(config.create_admin.name);
        auto user = auth.create_admin(name, config.create_admin.email, password);
        std::cout << "tarnel-server: administrator " << user.email << " created\n";
        return 0;
    } catch (const AppError& e) {
        std::cerr << "tarnel-server: cannot create the administrator: " << translate(e.text(), Lang::en) << '\n';
        return 1;
    }
}

int print_routes() {
    store::Database db(":memory:", 1);
    blobs::DirectoryBlobStore blobs({});
    ServiceGraph graph(db, blobs, {});
    http::Router router;
    handlers::register_routes(router, graph.services());
    for (const auto& route : router.routes()) std::cout << route.method << ' ' << route.pattern << '\n';
    return 0;
}

}  // namespace

int run_server(const Config& config, const sigset_t& stop_signals) {
    set_up_logging(config.log_level, config.log_format);
    crypto::init();
    if (config.print_routes) return print_routes();
    if (!config.command.empty()) return run_command(config);

    set_local_time_zone(config.time_zone);
    if (auto problem = prepare_data_dir(config.data_dir)) {
        std::cerr << "tarnel-server: the data directory " << config.data_dir << " is not usable: " << *problem << '\n';
        return 1;
    }
    try {
        store::Database db(config.database_url(), config.workers + 2);
        int applied = store::run_migrations(db, store::embedded_migrations());
        if (applied > 0) spdlog::info("database ready ({} migrations applied)", applied);
        if (config.create_admin.requested) return create_admin(config, db);
        auto blobs = blobs::open_blob_store(blobs::documents_in(config.documents, db.dialect()), db, config.data_dir);

        print::set_printer_policy({config.printer_hosts, config.host, config.port});
        http::StaticFiles client(client_dir(config));
        ServiceSettings settings;
        settings.auth.session_lifetime = std::chrono::hours(24 * config.session_days);
        settings.auth.registration =
            services::registration_from_string(config.registration).value_or(settings.auth.registration);
        settings.shares.deposit_bytes_per_share = static_cast<long long>(config.share_deposit_limit_mb) * 1024 * 1024;
        ServiceGraph graph(db, *blobs, settings);
        // Before any request: documents written just before a crash whose record was never committed.
        // Only a SQLite server is alone with its documents; on PostgreSQL another server's upload may
        // be between its document and its record right now.
        if (db.dialect() == store::Dialect::sqlite) {
            if (int removed = graph.remove_documents_without_record()) {
                spdlog::info("removed {} stored documents without a record", removed);
            }
        }
        print::PrintWorker printer(db);
        printer.start();
        graph.health().start();
        http::Router router;
        handlers::register_routes(router, graph.services());

        metrics::AllowList metrics_readers(config.metrics_allow);
        metrics::Registry metrics;
        WorkerPool workers(config.workers);
        // Password hashes run here, a quarter of the workers: the rest stay free for everything else.
        WorkerPool hashing(std::max(1u, config.workers / 4));
        http::AnswerCache answers(k_answer_cache_bytes);
        http::Dispatcher dispatcher(
            router, [&auth = graph.auth()](std::string_view token) { return auth.authenticate(token); }, &client,
            [&db](unsigned areas) { return revision_tag(db, areas); }, &answers);
        dispatcher.use_metrics(&metrics, metrics_page(metrics, metrics_readers, workers, db));
        http::Transport transport({config.host, config.port, config.network_threads, config.trusted_proxies},
                                  dispatcher, workers, hashing);
        try {
            transport.start();
        } catch (const std::exception& e) {
            std::cerr << "tarnel-server: " << e.what() << '\n';
            return 1;
        }
        spdlog::info("tarnel-server listening on http://{}:{} (client: {} files)", config.host, config.port,
                     client.size());

        int signal = 0;
        sigwait(&stop_signals, &signal);
        spdlog::info("stopping (signal {}): finishing requests in flight", signal);
        transport.stop(std::chrono::seconds(10));
        workers.drain(std::chrono::seconds(10));
        hashing.drain(std::chrono::seconds(10));
        workers.stop();
        hashing.stop();
        printer.stop();
        graph.health().stop();
        spdlog::info("stopped");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tarnel-server: cannot start: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace tarnel::app
