/*
 * Checks that migrations are rendered for each SQL dialect, applied once in order, and rolled back
 * whole when one fails. run_migrations returns how many it applied and records them in
 * schema_migrations. The databases use one connection because a plain SQLite :memory: database
 * belongs to the connection that opened it.
 */
#include "store/migrations.hpp"

#include <gtest/gtest.h>

namespace tarnel::store {
namespace {

TEST(Migrations, RenderThePrimaryKeyAndBinaryTypeForEachDatabase) {
    // Each placeholder occurs twice, so replacing only the first would show.
    const std::string sql = "CREATE TABLE a (id {{pk}}, b {{bytes}});\nCREATE TABLE c (id {{pk}}, d {{bytes}});";
    EXPECT_EQ(render_migration(sql, Dialect::sqlite),
              "CREATE TABLE a (id INTEGER PRIMARY KEY AUTOINCREMENT, b BLOB);\n"
              "CREATE TABLE c (id INTEGER PRIMARY KEY AUTOINCREMENT, d BLOB);");
    EXPECT_EQ(render_migration(sql, Dialect::postgresql),
              "CREATE TABLE a (id BIGSERIAL PRIMARY KEY, b BYTEA);\nCREATE TABLE c (id BIGSERIAL PRIMARY KEY, d BYTEA);");
}

TEST(Migrations, ApplyOnceInOrderAndRollBackAFailedOne) {
    Database db(":memory:", 1);
    std::vector<Migration> migrations{
        {1, "first", "CREATE TABLE t (id {{pk}}, v TEXT NOT NULL);\nINSERT INTO t (v) VALUES ('one');"},
        {2, "second", "INSERT INTO t (v) VALUES ('two');"},
    };
    EXPECT_EQ(run_migrations(db, migrations), 2);
    EXPECT_EQ(run_migrations(db, migrations), 0);

    // The first insert is valid and the second names a table that does not exist: without a
    // rollback the count below would be 3 rows.
    migrations.push_back({3, "broken", "INSERT INTO t (v) VALUES ('three');\nINSERT INTO missing VALUES (1);"});
    EXPECT_ANY_THROW(run_migrations(db, migrations));
    int rows = 0;
    int versions = 0;
    db.read([&](soci::session& sql) {
        sql << "SELECT count(*) FROM t", soci::into(rows);
        sql << "SELECT count(*) FROM schema_migrations", soci::into(versions);
    });
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(versions, 2);
}

TEST(Migrations, TheEmbeddedSchemaLoads) {
    Database db(":memory:", 1);
    // At least one, not an exact number, so the test holds when migrations are added.
    EXPECT_GE(run_migrations(db, embedded_migrations()), 1);
    int plans = 0;
    db.read([&](soci::session& sql) { sql << "SELECT count(*) FROM plans WHERE is_default = 1", soci::into(plans); });
    EXPECT_EQ(plans, 1);
}

}  // namespace
}  // namespace tarnel::store
