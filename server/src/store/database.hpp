#pragma once
// Connections to SQLite (default) or PostgreSQL, and the transaction helper every repository
// call runs inside. What differs between the two databases lives here and in migrations.cpp.

#include <soci/soci.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tarnel::store {

enum class Dialect { sqlite, postgresql };

// The revisions of the stored data by area (data_revisions): each moves with every committed
// write to its tables, by any connection, process or server instance. `origin` is this
// database's own random number.
struct DataRevisions {
    long long origin = 0;
    long long workspace = 0;
    long long timers = 0;
    long long shares = 0;
};

class Database {
public:
    // `url` is "postgresql://…" or a SQLite file path (optionally "sqlite:" or "sqlite://" prefixed).
    Database(const std::string& url, std::size_t pool_size);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Dialect dialect() const { return m_dialect; }

    // Runs `work` on a leased connection without a transaction (single reads).
    template <typename F>
    auto read(F&& work) {
        Lease lease(*this);
        return work(lease.session());
    }

    // Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    template <typename F>
    auto transaction(F&& work) {
        WriteTurn turn(*this);
        Lease lease(*this);
        auto& sql = lease.session();
        begin(sql);
        try {
            if constexpr (std::is_void_v<decltype(work(sql))>) {
                work(sql);
                commit(sql);
            } else {
                auto result = work(sql);
                commit(sql);
                return result;
            }
        } catch (...) {
            rollback(sql);
            throw;
        }
    }

    // The current revisions; nullopt when they cannot be read (a database without them).
    std::optional<DataRevisions> revisions();

private:
    // SQLite lets one writer in at a time; writers of this process queue here instead of
    // polling the file lock with growing sleeps. Other processes still meet the busy timeout.
    class WriteTurn {
    public:
        explicit WriteTurn(Database& db);
        ~WriteTurn();

    private:
        std::timed_mutex* m_mutex = nullptr;
    };

    class Lease {
    public:
        explicit Lease(Database& db);
        ~Lease();
        soci::session& session();

    private:
        Database& m_db;
        std::size_t m_position;
    };

    void begin(soci::session& sql);
    void commit(soci::session& sql);
    void rollback(soci::session& sql) noexcept;

    Dialect m_dialect;
    std::size_t m_pool_size;
    std::unique_ptr<soci::connection_pool> m_pool;
    std::timed_mutex m_write_mutex;
};

}  // namespace tarnel::store
