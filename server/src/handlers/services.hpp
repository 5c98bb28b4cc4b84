#pragma once
// Everything a handler may call, built once at start-up (app/server_app.cpp).

#include <filesystem>
#include <string>

#include "store/database.hpp"

namespace tarnel::services {
class AuthService;
class TimeService;
class LimitsService;
}

namespace tarnel::handlers {

struct Services {
    store::Database& db;
    services::AuthService& auth;
    std::filesystem::path data_dir;
    services::LimitsService& limits;
    services::TimeService& time;
};

}  // namespace tarnel::handlers
