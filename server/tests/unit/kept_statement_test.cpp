/*
 * Checks statements that are kept with a connection and run again. A KeptQuery type supplies the
 * SQL text, members for inputs and outputs, and a bind step tying them to the statement; callers
 * fetch it with kept, set the inputs, call run() and read the outputs. With a single connection in
 * the fixture, a statement left open or broken would disturb the next use.
 */
#include "store/kept_statement.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/database.hpp"

namespace tarnel::store {
namespace {

struct ValueById : KeptQuery {
    static constexpr const char* text = "SELECT v FROM t WHERE id = :id";
    long long id = 0;
    std::string v;

    void bind(soci::statement& st) {
        // SOCI keeps references to id and v, so setting id before run() is enough for a new
        // lookup, and the object must not move while the statement lives.
        st.exchange(soci::use(id));
        st.exchange(soci::into(v));
    }
};

struct InsertRow : KeptQuery {
    static constexpr const char* text = "INSERT INTO t (id, v) VALUES (:id, :v)";
    long long id = 0;
    std::string v;

    void bind(soci::statement& st) {
        // Unnamed use elements are matched by position, so id must come before v, as in the SQL
        // text.
        st.exchange(soci::use(id));
        st.exchange(soci::use(v));
    }
};

class KeptStatement : public ::testing::Test {
protected:
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("tarnel-kept-" + std::to_string(::getpid()) + ".db");
        db = std::make_unique<Database>(path.string(), 1);  // one connection: every use is on it
        db->transaction([](soci::session& sql) {
            sql << "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL)";
            sql << "INSERT INTO t (id, v) VALUES (1, 'one'), (2, 'two')";
        });
    }
    void TearDown() override {
        // The database is closed before its files are removed.
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }

    std::optional<std::string> value(long long id) {
        return db->read([&](soci::session& sql) -> std::optional<std::string> {
            auto& q = kept<ValueById>(sql);
            q.id = id;
            // No row came back. v may still hold the text of an earlier run, so it is not read
            // here.
            if (!q.run()) return std::nullopt;
            return q.v;
        });
    }

    std::filesystem::path path;
    std::unique_ptr<Database> db;
};

TEST_F(KeptStatement, LeavesNoOldSnapshotBehind) {
    EXPECT_EQ(value(1), "one");
    // One read that finds a row and one that finds none: neither may leave a read transaction open
    // on the connection.
    EXPECT_EQ(value(3), std::nullopt);
    Database other(path.string(), 1);  // as another process would
    other.transaction([](soci::session& sql) { sql << "UPDATE t SET v = 'uno' WHERE id = 1"; });
    // Other statements on the same connection see the change too.
    auto plain = db->read([](soci::session& sql) {
        std::string v;
        sql << "SELECT v FROM t WHERE id = 1", soci::into(v);
        return v;
    });
    EXPECT_EQ(plain, "uno");
    EXPECT_EQ(value(1), "uno");
    // The connection can still write: no old snapshot is held open.
    db->transaction([](soci::session& sql) { sql << "UPDATE t SET v = 'due' WHERE id = 2"; });
    EXPECT_EQ(value(2), "due");
}

TEST_F(KeptStatement, RunsAgainAfterAFailure) {
    auto insert = [&](long long id, const char* v) {
        db->transaction([&](soci::session& sql) {
            auto& q = kept<InsertRow>(sql);
            q.id = id;
            q.v = v;
            q.run();
        });
    };
    EXPECT_ANY_THROW(insert(1, "clash"));  // the key is taken: rolled back
    // The same kept statement must accept new values after its failed run.
    insert(3, "three");
    EXPECT_EQ(value(1), "one");
    EXPECT_EQ(value(3), "three");
}

}  // namespace
}  // namespace tarnel::store
