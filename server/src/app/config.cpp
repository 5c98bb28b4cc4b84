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
    cli.add_option("--log-format", config.log_format, "text, or json for one JSON object per line")
        ->envname("TARNEL_LOG_FORMAT")
        ->check(CLI::IsMember({"text", "json"}))
        ->capture_default_str();
    cli.add_option("--metrics-allow", config.metrics_allow,
                   "Addresses and networks allowed to read GET /metrics, comma-separated (empty: nobody)")
        ->envname("TARNEL_METRICS_ALLOW")
        ->capture_default_str();
    cli.add_option("--time-zone", config.time_zone,
                   "Time zone for date-times sent without one, e.g. Europe/Rome (default: the machine's)")
        ->envname("TARNEL_TIME_ZONE");
    cli.add_option("--workers", config.workers, "Threads for request handling (database, password hashing)")
        ->envname("TARNEL_WORKERS")
        ->check(CLI::Range(1u, 256u))
        ->capture_default_str();
    cli.add_option("--network-threads", config.network_threads, "Threads for network input and output, each with its own connections")
        ->envname("TARNEL_NETWORK_THREADS")
        ->check(CLI::Range(1u, 64u))
        ->capture_default_str();
    cli.add_option("--session-days", config.session_days, "Days a sign-in stays valid")
        ->envname("TARNEL_SESSION_DAYS")
        ->check(CLI::Range(1u, 3650u))
        ->capture_default_str();
    cli.add_option("--registration", config.registration,
                   "Who may register: approval (accounts wait for an administrator), open (members at once, "
                   "for a trusted network) or closed (nobody; see create-admin)")
        ->envname("TARNEL_REGISTRATION")
        ->check(CLI::IsMember({"approval", "open", "closed"}))
        ->capture_default_str();
    cli.add_option("--printer-hosts", config.printer_hosts,
                   "The only hosts print jobs may be sent to, comma-separated (default: any host except "
                   "link-local, metadata and this server's own address)")
        ->envname("TARNEL_PRINTER_HOSTS")
        ->delimiter(',');
    cli.add_option("--trusted-proxies", config.trusted_proxies,
                   "Addresses of reverse proxies whose X-Forwarded-For names the client, comma-separated "
                   "(default: none; the peer's address is the client's)")
        ->envname("TARNEL_TRUSTED_PROXIES")
        ->delimiter(',');
    cli.add_option("--share-deposit-limit-mb", config.share_deposit_limit_mb,
                   "Megabytes visitors may deposit in total through one share link")
        ->envname("TARNEL_SHARE_DEPOSIT_LIMIT_MB")
        ->check(CLI::Range(1u, 1048576u))
        ->capture_default_str();
    cli.add_option("--documents", config.documents,
                   "Where uploaded documents are kept: database (PostgreSQL only; the default with it, so "
                   "that every server sees them) or directory (<data-dir>/blobs, the default with SQLite; "
                   "may be a mount shared by several servers)")
        ->envname("TARNEL_DOCUMENTS")
        ->check(CLI::IsMember({"database", "directory"}));
    cli.add_flag("--print-routes", config.print_routes, "Print the API routes and exit");

    // Options of the server apply to the commands too, before or after the command's name.
    cli.fallthrough();
    auto* create_admin = cli.add_subcommand(
        "create-admin",
        "Create an administrator account in the database and exit; the password is read from standard input");
    create_admin->add_option("--email", config.create_admin.email, "E-mail address to sign in with")->required();
    create_admin->add_option("--name", config.create_admin.name, "Display name");
    auto* move = cli.add_subcommand("move-documents",
                                    "Move every document into the given storage (stop the servers first), then "
                                    "start them with the matching --documents");
    move->add_option("--to", config.command_argument, "database or directory")
        ->required()
        ->check(CLI::IsMember({"database", "directory"}));
    auto* backup = cli.add_subcommand(
        "backup", "Write a consistent copy of a SQLite server's database and documents into one archive (may run "
                  "while the server serves)");
    backup->add_option("--to", config.command_argument, "The archive to write")->required();
    auto* restore =
        cli.add_subcommand("restore", "Unpack an archive written by backup into an empty data directory");
    restore->add_option("--from", config.command_argument, "The archive to read")->required();
    cli.require_subcommand(0, 1);
    try {
        cli.parse(argc, argv);
        config.create_admin.requested = create_admin->parsed();
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    for (auto* command : {move, backup, restore}) {
        if (command->parsed()) config.command = command->get_name();
    }
    return std::nullopt;
}

}  // namespace tarnel::app
