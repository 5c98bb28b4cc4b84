/*
 * Reads rows directly through the SQLite C interface on the connection a SOCI session already
 * holds. The constructor prepares and binds the query, next() steps to a row, and the read()
 * overloads copy columns of that row, counted from 0; they need a preceding next() that returned
 * true. SqliteSnapshot separately holds a read transaction, so that several queries see the same
 * state.
 */
#include "store/sqlite_rows.hpp"

#include <soci/sqlite3/soci-sqlite3.h>

namespace tarnel::store {

using sqlite_api::sqlite3_stmt;

struct SqliteRows::Statement {
    sqlite3_stmt* handle = nullptr;
};

// Check this first: the constructors cast the backend to the SQLite type without testing it.
bool SqliteRows::usable(soci::session& sql) {
    return sql.get_backend_name() == "sqlite3";
}

SqliteRows::SqliteRows(soci::session& sql, const std::string& query, const std::vector<long long>& params)
    : m_statement(new Statement) {
    auto* backend = static_cast<soci::sqlite3_session_backend*>(sql.get_backend());
    bool ok = sqlite_api::sqlite3_prepare_v2(backend->conn_, query.c_str(), static_cast<int>(query.size()),
                                             &m_statement->handle, nullptr) == SQLITE_OK;
    // SQLite numbers parameters from 1, so params[0] goes to parameter 1. The first failure ends
    // the loop.
    for (std::size_t i = 0; ok && i < params.size(); ++i) {
        ok = sqlite_api::sqlite3_bind_int64(m_statement->handle, static_cast<int>(i + 1), params[i]) == SQLITE_OK;
    }
    if (!ok) {
        // The message is copied before finalizing, which may change the connection's error state.
        // A throwing constructor gets no destructor call, so the statement is freed here.
        std::string message = sqlite_api::sqlite3_errmsg(backend->conn_);
        sqlite_api::sqlite3_finalize(m_statement->handle);
        delete m_statement;
        throw soci::soci_error("sqlite3: " + message);
    }
}

SqliteRows::~SqliteRows() {
    sqlite_api::sqlite3_finalize(m_statement->handle);
    delete m_statement;
}

bool SqliteRows::next() {
    int result = sqlite_api::sqlite3_step(m_statement->handle);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    // Any other result, such as a busy database, throws, so it cannot pass for the end of the
    // rows.
    throw soci::soci_error(std::string("sqlite3: ") +
                           sqlite_api::sqlite3_errmsg(sqlite_api::sqlite3_db_handle(m_statement->handle)));
}

void SqliteRows::read(int column, long long& out) const {
    out = sqlite_api::sqlite3_column_int64(m_statement->handle, column);
}

void SqliteRows::read(int column, bool& out) const {
    out = sqlite_api::sqlite3_column_int64(m_statement->handle, column) != 0;
}

void SqliteRows::read(int column, std::string& out) const {
    // Text before size: fetching the text may convert the value, and the byte count must describe
    // the converted form. NULL gives a null pointer and size 0, hence an empty string.
    const auto* text = sqlite_api::sqlite3_column_text(m_statement->handle, column);
    int size = sqlite_api::sqlite3_column_bytes(m_statement->handle, column);
    out.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(size));
}

void SqliteRows::read(int column, std::optional<long long>& out) const {
    if (sqlite_api::sqlite3_column_type(m_statement->handle, column) == SQLITE_NULL) {
        out.reset();
    } else {
        out = sqlite_api::sqlite3_column_int64(m_statement->handle, column);
    }
}

void SqliteRows::read(int column, std::optional<std::string>& out) const {
    if (sqlite_api::sqlite3_column_type(m_statement->handle, column) == SQLITE_NULL) {
        out.reset();
        return;
    }
    // An existing string is kept so that its buffer can be reused from row to row.
    if (!out) out.emplace();
    read(column, *out);
}

SqliteSnapshot::SqliteSnapshot(soci::session& sql) {
    auto* connection = static_cast<soci::sqlite3_session_backend*>(sql.get_backend())->conn_;
    // Autocommit is off inside an open transaction. That one belongs to someone else, so
    // m_connection stays unset and the destructor leaves it alone.
    if (!sqlite_api::sqlite3_get_autocommit(connection)) return;
    // A plain BEGIN is deferred: the snapshot is fixed by the first read after it, not here.
    if (sqlite_api::sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw soci::soci_error(std::string("sqlite3: ") + sqlite_api::sqlite3_errmsg(connection));
    }
    m_connection = connection;
}

SqliteSnapshot::~SqliteSnapshot() {
    if (!m_connection) return;
    // Nothing was written: ending it either way only releases the snapshot.
    sqlite_api::sqlite3_exec(static_cast<sqlite_api::sqlite3*>(m_connection), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace tarnel::store
