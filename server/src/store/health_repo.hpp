#pragma once
// Whether the database answers a read of its own data (not only a constant).

#include "store/database.hpp"

namespace tarnel::store::health {

// Throws what the database throws when it cannot be read.
void read_origin(soci::session& sql);

}  // namespace tarnel::store::health
