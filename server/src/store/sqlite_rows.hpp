#pragma once
// Rows read straight through SQLite's own interface, for the biggest listing (every task of the
// workspace): the database library's per-column conversion costs about a fifth of building it.
// Values are assigned into the caller's fields, so a reused record reuses its strings' storage.
// Only for SQLite sessions (`usable`); everything else goes through the database library.

#include <soci/soci.h>

#include <optional>
#include <string>

namespace tarnel::store {

class SqliteRows {
public:
    static bool usable(soci::session& sql);

    SqliteRows(soci::session& sql, const std::string& query);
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

}  // namespace tarnel::store
