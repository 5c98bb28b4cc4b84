#pragma once
// Queuing print jobs for a user's thermal printer. Delivery happens later, in PrintWorker.

#include <boost/json.hpp>
#include <string>

#include "store/database.hpp"

namespace tarnel::print {

// The user's printer address (setting thermal_printer_url, trimmed); 422 when none is set or it
// is not one the server may call (printer_address.hpp), so that no job is queued that could
// never print.
std::string printer_address(soci::session& sql, long long user_id);

// Queues the JSON for the user's printer and answers the job id; 429 past 60 jobs per user in 15
// minutes. `source`: recipe, share or test.
long long enqueue(soci::session& sql, long long user_id, const std::string& source,
                  const boost::json::object& payload);

}  // namespace tarnel::print
