#pragma once
// JSON of time records: also embedded by task details (their `time_entries`).

#include <boost/json.hpp>

#include "services/time_service.hpp"
#include "store/time_repo.hpp"

namespace tarnel::handlers {

// `with_context` adds what folder summaries show: trackable, title and author.
boost::json::object time_entry_json(const store::TimeEntryRow& entry, bool with_context = false);
boost::json::object active_timer_json(const services::ActiveTimer& timer);
boost::json::object hour_pack_json(const store::HourPackRow& pack);

}  // namespace tarnel::handlers
