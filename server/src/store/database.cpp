#include "store/database.hpp"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

#include "core/app_error.hpp"
#include "store/database_time.hpp"
#include "store/kept_statement.hpp"

namespace tarnel::store {
namespace {

std::string sqlite_path(const std::string& url) {
    for (std::string prefix : {"sqlite://", "sqlite:"}) {
        if (url.rfind(prefix, 0) == 0) return url.substr(prefix.size());
    }
    return url;
}

// libpq's key=value form of a postgresql:// URL (the database library does not pass URLs
// through). Values are quoted so that blanks and quotes in them survive.
std::string postgres_conninfo(const std::string& url) {
    auto quote = [](const std::string& v) {
        std::string out = "'";
        for (char c : v) {
            if (c == '\\' || c == '\'') out.push_back('\\');
            out.push_back(c);
        }
        return out + "'";
    };
    auto decode = [](std::string_view v) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '%' && i + 2 < v.size()) {
                out.push_back(static_cast<char>(std::stoi(std::string(v.substr(i + 1, 2)), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(v[i]);
            }
        }
        return out;
    };
    std::string rest = url.substr(url.find("://") + 3);
    std::string query;
    if (auto q = rest.find('?'); q != std::string::npos) {
        query = rest.substr(q + 1);
        rest.resize(q);
    }
    std::string conninfo;
    auto add = [&](const std::string& key, const std::string& value) {
        if (!value.empty()) conninfo += key + "=" + quote(decode(value)) + " ";
    };
    if (auto at = rest.rfind('@'); at != std::string::npos) {
        auto userinfo = rest.substr(0, at);
        rest = rest.substr(at + 1);
        auto colon = userinfo.find(':');
        add("user", userinfo.substr(0, colon));
        if (colon != std::string::npos) add("password", userinfo.substr(colon + 1));
    }
    auto slash = rest.find('/');
    auto hostport = rest.substr(0, slash);
    if (slash != std::string::npos) add("dbname", rest.substr(slash + 1));
    std::string host = hostport;
    std::string port;
    if (!hostport.empty() && hostport.front() == '[') {  // [IPv6]:port
        auto close = hostport.find(']');
        host = hostport.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        if (close != std::string::npos && close + 1 < hostport.size() && hostport[close + 1] == ':') {
            port = hostport.substr(close + 2);
        }
    } else if (auto colon = hostport.rfind(':'); colon != std::string::npos) {
        host = hostport.substr(0, colon);
        port = hostport.substr(colon + 1);
    }
    add("host", host);
    add("port", port);
    while (!query.empty()) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        query = amp == std::string::npos ? "" : query.substr(amp + 1);
        auto eq = pair.find('=');
        if (eq != std::string::npos) add(pair.substr(0, eq), pair.substr(eq + 1));
    }
    return conninfo;
}

// A connection is only ever used by the thread that leased it, so SQLite's own per-call locking
// is not needed; without it every step and column read skips a mutex round trip. It has to be
// chosen before SQLite's first use in the process; if something came first, the default stays.
void use_sqlite_without_connection_locks() {
    static std::once_flag once;
    std::call_once(once, [] {
        // (The database library wraps SQLite's header in its own namespace.)
        if (sqlite_api::sqlite3_config(SQLITE_CONFIG_MULTITHREAD) != SQLITE_OK) {
            spdlog::debug("SQLite was already in use: keeping its per-connection locks");
        }
    });
}

// SQLite: take the write lock up front, so two writers wait on the busy timeout instead of
// deadlocking on a lock upgrade.
[[noreturn]] void disk_full(const std::exception& e) {
    spdlog::error("the database has no room left: {}", e.what());
    fail(ErrorKind::storage_full, "storage.full");
}

struct BeginImmediate : KeptQuery {
    static constexpr const char* text = "BEGIN IMMEDIATE";
    void bind(soci::statement&) {}
};

struct Commit : KeptQuery {
    static constexpr const char* text = "COMMIT";
    void bind(soci::statement&) {}
};

// Asked before every listing.
struct ReadRevisions : KeptQuery {
    static constexpr const char* text =
        "SELECT (SELECT revision FROM data_revisions WHERE area = 'origin'), "
        "(SELECT revision FROM data_revisions WHERE area = 'workspace'), "
        "(SELECT revision FROM data_revisions WHERE area = 'timers'), "
        "(SELECT revision FROM data_revisions WHERE area = 'shares')";
    DataRevisions revisions;
    void bind(soci::statement& st) {
        st.exchange(soci::into(revisions.origin));
        st.exchange(soci::into(revisions.workspace));
        st.exchange(soci::into(revisions.timers));
        st.exchange(soci::into(revisions.shares));
    }
};

}  // namespace

Database::Database(const std::string& url, std::size_t pool_size)
    : m_dialect(url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0 ? Dialect::postgresql
                                                                                       : Dialect::sqlite),
      m_pool_size(pool_size),
      m_pool(std::make_unique<soci::connection_pool>(pool_size)) {
    if (m_dialect == Dialect::sqlite) use_sqlite_without_connection_locks();
    for (std::size_t i = 0; i < pool_size; ++i) {
        auto& sql = m_pool->at(i);
        if (m_dialect == Dialect::postgresql) {
            sql.open(*soci::factory_postgresql(), postgres_conninfo(url));
        } else {
            // The busy timeout lets writers queue behind each other instead of failing.
            sql.open(*soci::factory_sqlite3(), "db=\"" + sqlite_path(url) + "\" timeout=10");
            sql << "PRAGMA journal_mode=WAL";
            // FULL: a commit is on disk before its answer goes out (NORMAL in WAL mode can lose
            // the last commits to a power cut).
            sql << "PRAGMA synchronous=FULL";
            sql << "PRAGMA foreign_keys=ON";
            // Reads map the file instead of copying pages through a small per-connection cache:
            // listings of thousands of rows touch most of a workspace's pages.
            sql << "PRAGMA mmap_size=1073741824";
        }
    }
}

Database::~Database() {
    for (std::size_t i = 0; i < m_pool_size; ++i) forget_kept_statements(m_pool->at(i));
}

Database::WriteTurn::WriteTurn(Database& db) {
    if (db.m_dialect != Dialect::sqlite) return;
    if (!db.m_write_mutex.try_lock_for(std::chrono::seconds(10))) fail(ErrorKind::unavailable, "request.busy");
    m_mutex = &db.m_write_mutex;
}

Database::WriteTurn::~WriteTurn() {
    if (m_mutex) m_mutex->unlock();
}

namespace {

std::atomic<std::uint64_t> g_held_nanos{0};
std::atomic<std::uint64_t> g_uses{0};
// Leases this thread holds now, and since when it holds the first.
thread_local int t_leases = 0;
thread_local std::chrono::steady_clock::time_point t_first_taken;

}  // namespace

DatabaseTime database_time() {
    return {static_cast<double>(g_held_nanos.load()) / 1e9, g_uses.load()};
}

Database::Lease::Lease(Database& db) : m_db(db), m_position(0) {
    if (!m_db.m_pool->try_lease(m_position, 10000)) fail(ErrorKind::unavailable, "request.busy");
    if (t_leases++ == 0) t_first_taken = std::chrono::steady_clock::now();
    ++g_uses;
}

Database::Lease::~Lease() {
    if (--t_leases == 0) {
        auto held = std::chrono::steady_clock::now() - t_first_taken;
        g_held_nanos += static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(held).count());
    }
    m_db.m_pool->give_back(m_position);
}

std::optional<DataRevisions> Database::revisions() {
    try {
        return read([](soci::session& sql) -> std::optional<DataRevisions> {
            auto& q = kept<ReadRevisions>(sql);
            if (!q.run()) return std::nullopt;
            return q.revisions;
        });
    } catch (const soci::soci_error& e) {
        spdlog::warn("cannot read the data revisions: {}", e.what());
        return std::nullopt;
    }
}

soci::session& Database::Lease::session() {
    return m_db.m_pool->at(m_position);
}

void Database::begin(soci::session& sql) {
    if (m_dialect == Dialect::sqlite) {
        kept<BeginImmediate>(sql).run();
    } else {
        sql << "BEGIN";
    }
}

void Database::commit(soci::session& sql) {
    // A disk with no room shows at the commit, when the changes are written out: a clear 507
    // instead of an internal error (the transaction is rolled back either way).
    try {
        if (m_dialect == Dialect::sqlite) {
            kept<Commit>(sql).run();
        } else {
            sql << "COMMIT";
        }
    } catch (const soci::sqlite3_soci_error& e) {
        if ((e.result() & 0xff) == SQLITE_FULL) disk_full(e);
        throw;
    } catch (const soci::postgresql_soci_error& e) {
        if (e.sqlstate() == "53100") disk_full(e);  // disk_full
        throw;
    }
}

void Database::rollback(soci::session& sql) noexcept {
    try {
        sql << "ROLLBACK";
    } catch (const std::exception& e) {
        spdlog::warn("rollback failed: {}", e.what());
    }
}

}  // namespace tarnel::store
