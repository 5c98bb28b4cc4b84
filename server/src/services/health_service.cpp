#include "services/health_service.hpp"

#include <spdlog/spdlog.h>

#include "core/app_error.hpp"
#include "store/health_repo.hpp"

namespace tarnel::services {

bool HealthService::database_reachable() {
    try {
        m_db.read([](soci::session& sql) { store::health::read_origin(sql); });
        return true;
    } catch (const AppError& e) {
        spdlog::warn("health: the database is not available: {}", e.text());
    } catch (const std::exception& e) {
        spdlog::warn("health: the database cannot be read: {}", e.what());
    }
    return false;
}

}  // namespace tarnel::services
