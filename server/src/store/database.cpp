#include "store/database.hpp"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <spdlog/spdlog.h>

#include "core/app_error.hpp"

namespace tarnel::store {
namespace {

std::string sqlite_path(const std::string& url) {
    for (std::string prefix : {"sqlite://", "sqlite:"}) {
        if (url.rfind(prefix, 0) == 0) return url.substr(prefix.size());
    }
    return url;
}

}  // namespace

Database::Database(const std::string& url, std::size_t pool_size)
    : m_dialect(url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0 ? Dialect::postgresql
                                                                                        : Dialect::sqlite),
      m_pool_size(pool_size),
      m_pool(std::make_unique<soci::connection_pool>(pool_size)) {
    for (std::size_t i = 0; i < pool_size; ++i) {
        auto& sql = m_pool->at(i);
        if (m_dialect == Dialect::postgresql) {
            sql.open(*soci::factory_postgresql(), url);
        } else {
            // The busy timeout lets writers queue behind each other instead of failing.
            sql.open(*soci::factory_sqlite3(), "db=\"" + sqlite_path(url) + "\" timeout=10");
            sql << "PRAGMA journal_mode=WAL";
            sql << "PRAGMA synchronous=NORMAL";
            sql << "PRAGMA foreign_keys=ON";
        }
    }
}

Database::~Database() = default;

Database::Lease::Lease(Database& db) : m_db(db), m_position(0) {
    if (!m_db.m_pool->try_lease(m_position, 10000)) fail(ErrorKind::unavailable, "request.unavailable");
}

Database::Lease::~Lease() { m_db.m_pool->give_back(m_position); }

soci::session& Database::Lease::session() { return m_db.m_pool->at(m_position); }

void Database::begin(soci::session& sql) {
    // SQLite: take the write lock up front, so two writers wait on the busy timeout instead of
    // deadlocking on a lock upgrade.
    sql << (m_dialect == Dialect::sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

void Database::rollback(soci::session& sql) noexcept {
    try {
        sql << "ROLLBACK";
    } catch (const std::exception& e) {
        spdlog::warn("rollback failed: {}", e.what());
    }
}

long long Database::last_insert_id(soci::session& sql, const std::string& table) {
    long long id = 0;
    if (m_dialect == Dialect::sqlite) {
        sql << "SELECT last_insert_rowid()", soci::into(id);
    } else {
        sql << "SELECT currval(pg_get_serial_sequence('" + table + "', 'id'))", soci::into(id);
    }
    return id;
}

}  // namespace tarnel::store
