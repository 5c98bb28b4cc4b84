#pragma once

#include "store/database.hpp"

namespace tarnel::store {

struct Migration {
    int version;
    const char* name;
    const char* sql;
};

// The migrations compiled into the program (generated from server/migrations/*.sql).
const std::vector<Migration>& embedded_migrations();

// Applies, in order and each in its own transaction, the migrations not yet recorded.
// Returns how many were applied.
int run_migrations(Database& db, const std::vector<Migration>& migrations);

// The SQL of a migration for `dialect`: "{{pk}}" becomes the dialect's auto-increment key,
// "{{random_bigint}}" a random number, "{{revision_function}}" and "{{revision_trigger TABLE AREA}}"
// the triggers that keep data_revisions moving, "{{bytes}}" the binary column type.
std::string render_migration(std::string_view sql, Dialect dialect);

}  // namespace tarnel::store
