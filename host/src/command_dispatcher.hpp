#pragma once
// The commands the page may call through the bridge, their arguments and the window's permissions.

#include <boost/json/value.hpp>
#include <string_view>

#include "deep_links.hpp"
#include "event_listeners.hpp"
#include "host_port.hpp"
#include "result.hpp"

namespace tarnel {

class CommandDispatcher {
  public:
    CommandDispatcher(HostPort& host, const DeepLinkState& links, EventListeners& listeners);

    // Runs one command. Commands outside the window's permission set are refused; a missing or
    // malformed argument is an error that names the argument and the command.
    Result<boost::json::value> dispatch(std::string_view command, const boost::json::value& args);

    // One bridge message {id, cmd, args}.
    Result<boost::json::value> handle_message(const boost::json::value& message);

  private:
    HostPort& m_host;
    const DeepLinkState& m_links;
    EventListeners& m_listeners;
};

}  // namespace tarnel
