#pragma once
// How long this process has held database connections, and how many times it took one (for
// GET /metrics). A thread holding several at once is timed once.

#include <cstdint>

namespace tarnel::store {

struct DatabaseTime {
    double seconds = 0;
    std::uint64_t uses = 0;
};

DatabaseTime database_time();

}  // namespace tarnel::store
