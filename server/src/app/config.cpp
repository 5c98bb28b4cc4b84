#include "app/config.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>

namespace tarnel::app {

std::string Config::database_url() const {
    if (!database.empty()) return database;
    return (std::filesystem::path(data_dir) / "tarnel.db").string();
}

std::optional<int> parse_config(int argc, char** argv, Config& config) {
    CLI::App cli{"tarnel-server: the Tarnel workspace backend (REST API and web client)"};
    cli.add_option("--host", config.host, "Address to listen on")->envname("TARNEL_HOST")->capture_default_str();
    cli.add_option("--port", config.port, "Port to listen on")->envname("TARNEL_PORT")->capture_default_str();
    cli.add_option("--data-dir", config.data_dir, "Directory for the SQLite database and uploaded documents")
        ->envname("TARNEL_DATA_DIR")
        ->capture_default_str();
    cli.add_option("--database", config.database,
                   "Database URL: postgresql://user:pass@host/db, or a SQLite file path "
                   "(default: tarnel.db in the data directory)")
        ->envname("TARNEL_DATABASE");
    cli.add_option("--client-dir", config.client_dir,
                   "Built web client to serve under /app/ (default: ./client/dist)")
        ->envname("TARNEL_CLIENT_DIR");
    cli.add_option("--log-level", config.log_level, "trace, debug, info, warn, error or off")
        ->envname("TARNEL_LOG_LEVEL")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))
        ->capture_default_str();
    cli.add_option("--time-zone", config.time_zone,
                   "Time zone for date-times sent without one, e.g. Europe/Rome (default: the machine's)")
        ->envname("TARNEL_TIME_ZONE");
    cli.add_option("--workers", config.workers, "Threads for request handling (database, password hashing)")
        ->envname("TARNEL_WORKERS")
        ->check(CLI::Range(1u, 256u))
        ->capture_default_str();
    cli.add_option("--network-threads", config.network_threads, "Threads for network input and output")
        ->envname("TARNEL_NETWORK_THREADS")
        ->check(CLI::Range(1u, 64u))
        ->capture_default_str();
    cli.add_option("--session-days", config.session_days, "Days a sign-in stays valid")
        ->envname("TARNEL_SESSION_DAYS")
        ->check(CLI::Range(1u, 3650u))
        ->capture_default_str();
    cli.add_flag("--print-routes", config.print_routes, "Print the API routes and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace tarnel::app
