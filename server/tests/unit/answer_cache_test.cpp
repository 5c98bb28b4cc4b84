/*
 * Checks two halves of answer reuse: an HTTP cache that builds an answer again only when it has
 * none kept for the current revision, and the database revision counters that move when committed
 * writes change rows. The cache tests count builder calls, so a reused answer shows as an
 * unchanged count and an unchanged digit at the end of the body. The database test compares
 * counters by area, first within one Database and then after a write through a second one on the
 * same file.
 */
#include "http/answer_cache.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store/database.hpp"
#include "store/migrations.hpp"

namespace tarnel::http {
namespace {

// An answer may carry its bytes in shared_body instead of body, so comparisons go through here and
// take the shared one when it is set.
std::string body_of(const Response& r) {
    return r.shared_body ? *r.shared_body : r.body;
}

// A cache at a revision the test moves by hand, counting how often answers are built.
struct Fixture {
    std::string revision = "1";
    int builds = 0;
    AnswerCache cache{10};

    Response ask(const std::string& key, int status = 200, std::string body = "abcdef",
                 Encoding encoding = Encoding::identity) {
        return cache.answer(key, revision, encoding, [&] {
            ++builds;
            // The build number is appended, so a rebuilt body differs from a kept one: abcdef1,
            // then abcdef2. It also makes the body one byte longer than the argument.
            return Response::json(status, body + std::to_string(builds));
        });
    }
};

TEST(AnswerCache, AnswersAgainUntilTheRevisionMoves) {
    Fixture f;
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef1");
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef1");
    EXPECT_EQ(f.builds, 1);
    f.revision = "2";
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef2");
    EXPECT_EQ(body_of(f.ask("/a")), "abcdef2");
    EXPECT_EQ(f.builds, 2);
}

TEST(AnswerCache, KeepsNothingItCannotTrust) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"an error answer", 404, "abc"},
        {"an answer larger than the whole cache", 200, "abcdefghijklmnop"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Each case starts from a fresh Fixture, so two builds mean that neither ask was served
        // from the cache. The long body is 16 letters and a digit, 17 bytes against room for 10.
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
    // /b must be asked first: asking for /a builds it again and would push /b out. The 2 shows
    // that the second build was kept, the 3 that /a was built anew.
    EXPECT_EQ(body_of(f.ask("/b", 200, "bbbbbb")), "bbbbbb2");
    EXPECT_EQ(body_of(f.ask("/a", 200, "aaaaaa")), "aaaaaa3");
}

TEST(AnswerCache, KeepsEachCompressedFormOnceBesideThePlainAnswer) {
    AnswerCache cache(1 << 20);
    std::string listing(20000, 'x');
    int builds = 0;
    auto ask = [&](Encoding encoding) {
        return cache.answer("/a", "1", encoding, [&] {
            ++builds;
            return Response::json(200, listing);
        });
    };
    // Gzip comes first, so the one build must also serve the later brotli and identity asks.
    auto first_gzip = ask(Encoding::gzip);
    auto second_gzip = ask(Encoding::gzip);
    auto brotli = ask(Encoding::br);
    auto plain = ask(Encoding::identity);
    EXPECT_EQ(builds, 1);
    // Compares pointers, not contents: two separate compressions could hold equal bytes but would
    // be different objects.
    EXPECT_EQ(first_gzip.shared_body, second_gzip.shared_body) << "the kept gzip form, not a new compression";
    EXPECT_EQ(first_gzip.headers["content-encoding"], "gzip");
    EXPECT_EQ(brotli.headers["content-encoding"], "br");
    EXPECT_FALSE(plain.headers.contains("content-encoding"));
    EXPECT_EQ(body_of(plain), listing);
    EXPECT_LT(first_gzip.shared_body->size(), 1000u);
    EXPECT_LT(brotli.shared_body->size(), 1000u);
}

}  // namespace
}  // namespace tarnel::http

namespace tarnel::store {
namespace {

TEST(DatabaseRevisions, MoveWithCommittedWritesToTheirAreaFromAnyConnection) {
    auto path = std::filesystem::temp_directory_path() / ("tarnel-revision-" + std::to_string(::getpid()) + ".db");
    {
        Database db(path.string(), 2);
        run_migrations(db, embedded_migrations());
        // Copied out, so that later writes cannot change the values compared against.
        auto start = *db.revisions();
        EXPECT_NE(start.origin, 0);

        auto run = [](const std::string& statement) {
            return [statement](soci::session& sql) { sql << statement; };
        };
        db.read(run("SELECT count(*) FROM folders"));
        db.transaction(run("UPDATE folders SET title = 'x' WHERE id = 0"));  // touches no row
        EXPECT_EQ(db.revisions()->workspace, start.workspace) << "reads and writes that change nothing";

        db.transaction(run("INSERT INTO folders (title, created_at, updated_at) VALUES ('a', 'now', 'now')"));
        auto after_insert = *db.revisions();
        EXPECT_GT(after_insert.workspace, start.workspace);
        EXPECT_EQ(after_insert.timers, start.timers) << "another area's write";
        EXPECT_EQ(after_insert.shares, start.shares) << "another area's write";

        Database other(path.string(), 1);  // as another process would
        // Removes the row inserted above, so this is a real change, and db has to notice it
        // without having written anything itself.
        other.transaction(run("DELETE FROM folders"));
        EXPECT_GT(db.revisions()->workspace, after_insert.workspace);
        EXPECT_EQ(db.revisions()->origin, start.origin);
    }
    // The block above has closed both databases by now. A side file that does not exist is no
    // error: remove just returns false.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace tarnel::store
