#pragma once
// Rows read straight through SQLite's own interface, for the biggest listing (every task of the
// workspace): the database library's per-column conversion costs about a fifth of building it.
// Values are assigned into the caller's fields, so a reused record reuses its strings' storage.
// Only for SQLite sessions (`usable`); everything else goes through the database library.

#include <soci/soci.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnel::store {

class SqliteRows {
public:
    static bool usable(soci::session& sql);

    // `params` are bound to the query's parameters in order.
    SqliteRows(soci::session& sql, const std::string& query, const std::vector<long long>& params = {});
    ~SqliteRows();
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    // Steps to the next row; false after the last one.
    bool next();

    void read(int column, long long& out) const;
    void read(int column, bool& out) const;
    void read(int column, std::string& out) const;
    void read(int column, std::optional<long long>& out) const;
    void read(int column, std::optional<std::string>& out) const;

private:
    struct Statement;
    Statement* m_statement;
};

// Several reads that see one state of the database: a transaction that writes nothing, from
// construction to destruction. Inside a transaction already, that one holds them together.
class SqliteSnapshot {
public:
    explicit SqliteSnapshot(soci::session& sql);
    ~SqliteSnapshot();
    SqliteSnapshot(const SqliteSnapshot&) = delete;
    SqliteSnapshot& operator=(const SqliteSnapshot&) = delete;

private:
    void* m_connection = nullptr;  // set while this snapshot's own transaction is open
};

}  // namespace tarnel::store
