#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::app {

struct Config {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    std::string data_dir = "./data";
    std::string database;    // empty: SQLite file in the data directory
    std::string client_dir;  // empty: ./client/dist when it exists
    std::string log_level = "info";
    std::string log_format = "text";
    std::string metrics_allow = "127.0.0.0/8,::1";
    std::string time_zone;   // empty: the machine's
    unsigned workers = 8;
    unsigned network_threads = 2;
    unsigned session_days = 30;
    std::string registration = "approval";  // approval, open or closed
    std::vector<std::string> printer_hosts;    // empty: any printer host that passes the checks
    std::vector<std::string> trusted_proxies;  // peers whose X-Forwarded-For is believed
    unsigned share_deposit_limit_mb = 1024;     // bytes visitors may deposit through one share
    std::string documents;                      // "database" or "directory"; empty: the database with PostgreSQL
    bool print_routes = false;

    // `tarnel-server create-admin`: make an administrator account and exit. The password is
    // read from standard input (first line), never from the command line.
    struct CreateAdmin {
        bool requested = false;
        std::string email;
        std::string name;
    } create_admin;

    // A maintenance command instead of serving: "move-documents", "backup" or "restore", with
    // its --to / --from argument.
    std::string command;
    std::string command_argument;

    std::string database_url() const;
};

// Parses flags and their TARNEL_* environment equivalents. Returns the exit code when the
// program should stop right away (--help, a bad flag).
std::optional<int> parse_config(int argc, char** argv, Config& config);

}  // namespace tarnel::app
