/*
 * Builds the script as text, with the message serialised to JSON so that quotes in names or
 * payloads stay inside their strings.
 */
#include "event_script.hpp"

#include <boost/json/serialize.hpp>

namespace tarnel {

std::string event_delivery_script(const std::string& event, const Listener& listener,
                                  const boost::json::value& payload) {
    const boost::json::object message{{"event", event}, {"id", listener.id}, {"payload", payload}};
    // The guard makes the script do nothing without a bridge object.
    return "window.__TARNEL__ && window.__TARNEL__._dispatch(" + std::to_string(listener.handler_id) + ", " +
           boost::json::serialize(message) + ");";
}

}  // namespace tarnel
