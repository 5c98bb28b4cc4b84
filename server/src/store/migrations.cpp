#include "store/migrations.hpp"

#include <spdlog/spdlog.h>

#include <set>

#include "core/clock.hpp"

namespace tarnel::store {
namespace {

std::vector<std::string> split_statements(const std::string& sql) {
    std::vector<std::string> out;
    std::string current;
    std::size_t start = 0;
    while (start < sql.size()) {
        auto end = sql.find('\n', start);
        if (end == std::string::npos) end = sql.size();
        std::string line = sql.substr(start, end - start);
        start = end + 1;
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "--") == 0) continue;
        current += line + "\n";
        auto last = line.find_last_not_of(" \t\r");
        if (line[last] == ';') {
            out.push_back(current);
            current.clear();
        }
    }
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
    return out;
}

}  // namespace

std::string render_migration(std::string_view sql, Dialect dialect) {
    std::string out(sql);
    const std::string key = "{{pk}}";
    const std::string pk =
        dialect == Dialect::sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    for (auto pos = out.find(key); pos != std::string::npos; pos = out.find(key, pos + pk.size())) {
        out.replace(pos, key.size(), pk);
    }
    return out;
}

int run_migrations(Database& db, const std::vector<Migration>& migrations) {
    db.transaction([](soci::session& sql) {
        sql << "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
               "applied_at TEXT NOT NULL)";
    });
    std::set<int> applied;
    db.read([&](soci::session& sql) {
        soci::rowset<int> rows = (sql.prepare << "SELECT version FROM schema_migrations");
        for (int v : rows) applied.insert(v);
    });
    int count = 0;
    for (const auto& migration : migrations) {
        if (applied.contains(migration.version)) continue;
        db.transaction([&](soci::session& sql) {
            for (const auto& statement : split_statements(render_migration(migration.sql, db.dialect()))) {
                sql << statement;
            }
            std::string name = migration.name;
            std::string applied_at = now_iso();
            sql << "INSERT INTO schema_migrations (version, name, applied_at) VALUES (:v, :n, :t)",
                soci::use(migration.version), soci::use(name), soci::use(applied_at);
        });
        spdlog::info("applied migration {:04d} {}", migration.version, migration.name);
        ++count;
    }
    return count;
}

}  // namespace tarnel::store
