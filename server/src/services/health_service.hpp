#pragma once
// What /api/health reports: the server answers and its database can be read.

#include "store/database.hpp"

namespace tarnel::services {

class HealthService {
public:
    explicit HealthService(store::Database& db) : m_db(db) {}

    // False when the database cannot be reached or read (the reason is logged).
    bool database_reachable();

private:
    store::Database& m_db;
};

}  // namespace tarnel::services
