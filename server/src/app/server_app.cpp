#include "app/server_app.hpp"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "blobs/blob_store.hpp"
#include "core/clock.hpp"
#include "core/worker_pool.hpp"
#include "crypto/crypto.hpp"
#include "handlers/routes.hpp"
#include "http/dispatcher.hpp"
#include "http/transport.hpp"
#include "print/print_worker.hpp"
#include "services/admin_service.hpp"
#include "services/auth_service.hpp"
#include "services/document_service.hpp"
#include "services/folder_service.hpp"
#include "services/limits_service.hpp"
#include "services/note_service.hpp"
#include "services/recipe_service.hpp"
#include "services/settings_service.hpp"
#include "services/share_service.hpp"
#include "services/task_service.hpp"
#include "services/time_service.hpp"
#include "services/trash_service.hpp"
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

int print_routes() {
    store::Database db(":memory:", 1);
    services::AuthService auth(db, {});
    services::LimitsService limits(db);
    services::FolderService folders(db, limits);
    services::TaskService tasks(db, limits);
    services::NoteService notes(db, limits);
    services::TrashService trash(db, limits, {});
    services::SettingsService settings(db);
    services::AdminService admin(db);
    services::TimeService time(db);
    blobs::BlobStore blobs({});
    services::DocumentService documents(db, limits, blobs);
    services::ShareService shares(db, documents);
    services::RecipeService recipes(db);
    handlers::Services services{db,    auth,     {},    limits, folders,   tasks,  notes,
                                trash, settings, admin, time,   documents, shares, recipes};
    http::Router router;
    handlers::register_routes(router, services);
    for (const auto& route : router.routes()) std::cout << route.method << ' ' << route.pattern << '\n';
    return 0;
}

}  // namespace

int run_server(const Config& config, const sigset_t& stop_signals) {
    spdlog::set_level(spdlog::level::from_str(config.log_level));
    crypto::init();
    if (config.print_routes) return print_routes();

    set_local_time_zone(config.time_zone);
    if (auto problem = prepare_data_dir(config.data_dir)) {
        std::cerr << "tarnel-server: the data directory " << config.data_dir << " is not usable: " << *problem << '\n';
        return 1;
    }
    try {
        store::Database db(config.database_url(), config.workers + 2);
        int applied = store::run_migrations(db, store::embedded_migrations());
        if (applied > 0) spdlog::info("database ready ({} migrations applied)", applied);

        http::StaticFiles client(client_dir(config));
        services::AuthPolicy policy;
        policy.session_lifetime = std::chrono::hours(24 * config.session_days);
        services::AuthService auth(db, policy);
        services::LimitsService limits(db);
        services::FolderService folders(db, limits);
        services::TaskService tasks(db, limits);
        services::NoteService notes(db, limits);
        services::TrashService trash(db, limits, config.data_dir);
        services::SettingsService settings(db);
        services::AdminService admin(db);
        services::TimeService time(db);
        blobs::BlobStore blobs(config.data_dir);
        services::DocumentService documents(db, limits, blobs);
        services::ShareService shares(db, documents);
        services::RecipeService recipes(db);
        handlers::Services services{db,    auth,     config.data_dir, limits, folders,   tasks,  notes,
                                    trash, settings, admin,           time,   documents, shares, recipes};
        print::PrintWorker printer(db);
        printer.start();
        http::Router router;
        handlers::register_routes(router, services);

        WorkerPool workers(config.workers);
        http::AnswerCache answers(k_answer_cache_bytes);
        http::Dispatcher dispatcher(
            router, [&auth](std::string_view token) { return auth.authenticate(token); }, &client,
            [&db](unsigned areas) { return revision_tag(db, areas); }, &answers);
        http::Transport transport({config.host, config.port, config.network_threads}, dispatcher, workers);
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
        workers.stop();
        printer.stop();
        spdlog::info("stopped");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tarnel-server: cannot start: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace tarnel::app
