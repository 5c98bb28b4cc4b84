#include "http/answer_cache.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/database.hpp"

namespace tarnel::http {
namespace {

std::string body_of(const Response& r) {
    return r.shared_body ? *r.shared_body : r.body;
}

// A cache over a revision the test moves by hand, counting how often answers are built.
struct Fixture {
    std::optional<std::uint64_t> revision = 1;
    int builds = 0;
    AnswerCache cache{[this] { return revision; }, 10};

    Response ask(const std::string& key, int status = 200, std::string body = "abcdef") {
        return cache.answer(key, [&] {
            ++builds;
            return Response::json(status, body + std::to_string(builds));
        });
    }
};

TEST(AnswerCache, AnswersAgainUntilTheRevisionMoves) {
    Fixture f;
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef1");
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef1");
    EXPECT_EQ(f.builds, 1);
    f.revision = 2;
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef2");
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef2");
    EXPECT_EQ(f.builds, 2);
}

TEST(AnswerCache, KeepsNothingItCannotTrust) {
    struct Case {
        const char* what;
        std::optional<std::uint64_t> revision;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"no revision known", std::nullopt, 200, "abc"},
        {"an error answer", 1, 404, "abc"},
        {"an answer larger than the whole cache", 1, 200, "abcdefghijklmnop"},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.revision = c.revision;
        auto first = f.ask("/a", c.status, c.body);
        auto second = f.ask("/a", c.status, c.body);
        EXPECT_EQ(f.builds, 2) << c.what;
        EXPECT_EQ(second.status, c.status) << c.what;
        EXPECT_NE(body_of(first), body_of(second)) << c.what;
    }
}

TEST(AnswerCache, DropsTheLeastRecentlyUsedAnswerWhenFull) {
    Fixture f;  // room for 10 bytes: one answer of 7
    f.ask("/a", 200, "aaaaaa");
    f.ask("/b", 200, "bbbbbb");  // pushes /a out
    EXPECT_EQ(f.builds, 2);
    EXPECT_EQ(body_of(f.ask("/b", 200, "bbbbbb")), "bbbbbb2");
    EXPECT_EQ(body_of(f.ask("/a", 200, "aaaaaa")), "aaaaaa3");
}

}  // namespace
}  // namespace tarnel::http

namespace tarnel::store {
namespace {

TEST(DatabaseRevision, MovesWithEveryCommittedWriteFromAnyConnection) {
    auto path = std::filesystem::temp_directory_path() / ("tarnel-revision-" + std::to_string(::getpid()) + ".db");
    {
        Database db(path.string(), 2);
        db.transaction([](soci::session& sql) { sql << "CREATE TABLE t (v INTEGER)"; });
        auto start = *db.revision();

        db.read([](soci::session& sql) {
            int n = 0;
            sql << "SELECT count(*) FROM t", soci::into(n);
        });
        db.transaction([](soci::session& sql) { sql << "UPDATE t SET v = 1 WHERE v = 2"; });  // touches no row
        EXPECT_EQ(*db.revision(), start) << "reads and writes that change nothing";

        db.transaction([](soci::session& sql) { sql << "INSERT INTO t (v) VALUES (1)"; });
        auto after_insert = *db.revision();
        EXPECT_GT(after_insert, start);

        db.read([](soci::session& sql) { sql << "DELETE FROM t"; });  // outside a transaction
        auto after_delete = *db.revision();
        EXPECT_GT(after_delete, after_insert);

        Database other(path.string(), 1);  // as another process would
        other.transaction([](soci::session& sql) { sql << "INSERT INTO t (v) VALUES (2)"; });
        EXPECT_GT(*db.revision(), after_delete);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace tarnel::store
