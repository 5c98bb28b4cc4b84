/*
 * Brings a database up to date by running the migrations it has not recorded yet. Each one is
 * rendered from its template into the SQL of the dialect, split into single statements, and
 * executed in one transaction together with its row in schema_migrations. That row is what later
 * starts, and other servers starting at the same time, go by.
 */
#include "store/migrations.hpp"

#include <spdlog/spdlog.h>

#include <set>

#include "core/clock.hpp"

namespace tarnel::store {
namespace {

// A statement ends at a line whose last non-blank character is a semicolon; one inside a line does
// not split. SQL with inner semicolons, such as a trigger body, must therefore keep them away from
// line ends. Blank lines and lines that begin with "--" are dropped, and a last statement without
// a semicolon is still returned.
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

// "{{revision_trigger TABLE AREA}}": every write to TABLE moves AREA's row of data_revisions in
// the same transaction. SQLite fires per row, PostgreSQL once per statement.
std::string revision_trigger(const std::string& table, const std::string& area, Dialect dialect) {
    const std::string bump = "UPDATE data_revisions SET revision = revision + 1 WHERE area = '" + area + "';";
    if (dialect == Dialect::postgresql) {
        return "CREATE TRIGGER " + table + "_revision AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON " + table +
               " FOR EACH STATEMENT EXECUTE FUNCTION bump_data_revision('" + area + "');\n";
    }
    std::string out;
    // SQLite allows one event per trigger, hence three of them, named for example
    // notes_revision_insert. Each is written on a single line so that split_statements keeps BEGIN
    // to END together.
    for (std::string event : {"INSERT", "UPDATE", "DELETE"}) {
        std::string lower = event;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out += "CREATE TRIGGER " + table + "_revision_" + lower + " AFTER " + event + " ON " + table + " BEGIN " +
               bump + " END;\n";
    }
    return out;
}

std::string replace_all(std::string text, const std::string& key, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contained the key would not be
    // expanded again.
    for (auto pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos + value.size())) {
        text.replace(pos, key.size(), value);
    }
    return text;
}

}  // namespace

std::string render_migration(std::string_view sql, Dialect dialect) {
    bool sqlite = dialect == Dialect::sqlite;
    std::string out = replace_all(std::string(sql), "{{pk}}",
                                  sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY");
    out = replace_all(std::move(out), "{{random_bigint}}",
                      sqlite ? "abs(random() % 1000000000000)" : "CAST(floor(random() * 1000000000000) AS BIGINT)");
    // PostgreSQL triggers call this function, so a migration has to create it before the first
    // revision_trigger is executed. The body stays on one line for split_statements.
    out = replace_all(std::move(out), "{{revision_function}}",
                      sqlite ? ""
                             : "CREATE FUNCTION bump_data_revision() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "UPDATE data_revisions SET revision = revision + 1 WHERE area = TG_ARGV[0]; "
                               "RETURN NULL; END $$;");
    const std::string trigger_key = "{{revision_trigger ";
    for (auto pos = out.find(trigger_key); pos != std::string::npos; pos = out.find(trigger_key, pos)) {
        auto end = out.find("}}", pos);
        // For "{{revision_trigger notes work}}" the arguments are "notes work", split at the first
        // blank into table "notes" and area "work". The end + 2 below takes in the closing braces.
        std::string arguments = out.substr(pos + trigger_key.size(), end - pos - trigger_key.size());
        auto blank = arguments.find(' ');
        auto expanded = revision_trigger(arguments.substr(0, blank), arguments.substr(blank + 1), dialect);
        out.replace(pos, end + 2 - pos, expanded);
        pos += expanded.size();
    }
    out = replace_all(std::move(out), "{{bytes}}", sqlite ? "BLOB" : "BYTEA");
    return out;
}

int run_migrations(Database& db, const std::vector<Migration>& migrations) {
    // Servers started together on one PostgreSQL database take turns here: each migration is
    // applied by the first one to get the lock, and seen as applied by the others.
    auto take_turn = [&db](soci::session& sql) {
        // The lock is released when its transaction ends, so every transaction here has to take it
        // again.
        if (db.dialect() == Dialect::postgresql) sql << "SELECT pg_advisory_xact_lock(7402551)";
    };
    db.transaction([&](soci::session& sql) {
        take_turn(sql);
        sql << "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
               "applied_at TEXT NOT NULL)";
    });
    // This set is read without the lock and only saves work; the count inside the transaction
    // decides.
    std::set<int> applied;
    db.read([&](soci::session& sql) {
        soci::rowset<int> rows = (sql.prepare << "SELECT version FROM schema_migrations");
        for (int v : rows) applied.insert(v);
    });
    int count = 0;
    // Migrations run in the order of the vector, and each version is checked by itself, so a lower
    // number added later is still applied.
    for (const auto& migration : migrations) {
        if (applied.contains(migration.version)) continue;
        bool ran = db.transaction([&](soci::session& sql) {
            take_turn(sql);
            int done = 0;
            sql << "SELECT COUNT(*) FROM schema_migrations WHERE version = :v", soci::use(migration.version),
                soci::into(done);
            // Another server applied it between the first read and this lock; false keeps it out
            // of the log and the count.
            if (done > 0) return false;
            for (const auto& statement : split_statements(render_migration(migration.sql, db.dialect()))) {
                sql << statement;
            }
            std::string name = migration.name;
            std::string applied_at = now_iso();
            sql << "INSERT INTO schema_migrations (version, name, applied_at) VALUES (:v, :n, :t)",
                soci::use(migration.version), soci::use(name), soci::use(applied_at);
            return true;
        });
        if (!ran) continue;
        spdlog::info("applied migration {:04d} {}", migration.version, migration.name);
        ++count;
    }
    return count;
}

}  // namespace tarnel::store
