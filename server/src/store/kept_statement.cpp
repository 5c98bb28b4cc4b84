#include "store/kept_statement.hpp"

#include <soci/sqlite3/soci-sqlite3.h>

#include <mutex>

namespace tarnel::store {
namespace {

std::mutex g_mutex;
// Per connection. A connection is used by one thread at a time, so only finding its entry
// needs the lock.
std::unordered_map<const soci::session*, KeptStatements> g_kept;

// Puts a SQLite statement back to its start; its bindings stay. (A statement left on a row keeps
// the connection's read snapshot, and every later read on it would see the database as it was.)
void reset_sqlite(soci::statement& statement) {
    sqlite_api::sqlite3_reset(static_cast<soci::sqlite3_statement_backend*>(statement.get_backend())->stmt_);
}

}  // namespace

bool KeptQuery::run() {
    bool got = false;
    try {
        got = m_statement->execute(true);
    } catch (...) {
        if (m_sqlite) reset_sqlite(*m_statement);
        throw;
    }
    if (m_sqlite) reset_sqlite(*m_statement);
    return got;
}

KeptStatements& kept_statements(soci::session& sql) {
    std::lock_guard lock(g_mutex);
    return g_kept[&sql];
}

void forget_kept_statements(soci::session& sql) {
    std::lock_guard lock(g_mutex);
    g_kept.erase(&sql);
}

}  // namespace tarnel::store
