/*
 * Probes the database by reading the origin row of data_revisions, and throws when that row is
 * missing or its revision is NULL.
 */
#include "store/health_repo.hpp"

#include <stdexcept>

namespace tarnel::store::health {

void read_origin(soci::session& sql) {
    long long revision = 0;
    soci::indicator present = soci::i_null;
    sql << "SELECT revision FROM data_revisions WHERE area = 'origin'", soci::into(revision, present);
    if (!sql.got_data() || present != soci::i_ok) throw std::runtime_error("the database has no origin revision");
}

}  // namespace tarnel::store::health
