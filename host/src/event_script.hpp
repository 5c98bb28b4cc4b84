#pragma once

#include <boost/json/value.hpp>
#include <string>

#include "event_listeners.hpp"

namespace tarnel {

// The script that hands one event to one listener's callback in the page: {event, id, payload}.
std::string event_delivery_script(const std::string& event, const Listener& listener,
                                  const boost::json::value& payload);

}  // namespace tarnel
