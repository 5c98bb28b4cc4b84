#pragma once
// Usage caps of a user's plan and per-user overrides: the one place that decides whether a user
// may create one more folder, task or note, or store a file of a given size. A limit value of -1
// or NULL means unlimited; a per-user override (user_limits) takes the place of the plan's value.
// Usage counts the live (not trashed) records the user created.

#include <cstdint>
#include <optional>
#include <string>

#include "store/database.hpp"
#include "store/plan_repo.hpp"

namespace tarnel::services {

// The caps in force for one user (override, else plan); nullopt = unlimited, never -1.
using EffectiveLimits = store::LimitValues;

struct Usage {
    long long folders = 0;
    long long tasks = 0;
    long long notes = 0;
};

// The answer of GET /api/user/limits-usage.
struct LimitsUsage {
    std::string role;
    std::optional<std::string> plan_name;
    Usage usage;
    EffectiveLimits limits;
};

enum class CountedResource { folders, tasks, notes };

class LimitsService {
public:
    explicit LimitsService(store::Database& db);

    // Run inside the caller's transaction, before the insert: refuses (403 limit_exceeded) when
    // `user_id` already has `max - adding + 1` or more live records of `resource`, i.e. when
    // adding `adding` more would pass the cap.
    void check_can_create(soci::session& sql, long long user_id, CountedResource resource, long long adding = 1);

    // The per-file size cap (max_file_size_mb × 1024 × 1024 bytes): refuses (403 limit_exceeded)
    // when `size_bytes` is larger. `user_id` is the user the document counts against (for a
    // deposit through a share: the share's owner). Call it inside or outside a transaction.
    void check_file_size(soci::session& sql, long long user_id, std::int64_t size_bytes);

    // The cap in bytes, nullopt when unlimited (to stop reading an upload early).
    std::optional<std::int64_t> max_file_size_bytes(soci::session& sql, long long user_id);

    EffectiveLimits limits_for(soci::session& sql, long long user_id);
    LimitsUsage usage_of(long long user_id);

private:
    store::Database& m_db;
};

}  // namespace tarnel::services
