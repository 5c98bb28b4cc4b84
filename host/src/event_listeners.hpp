#pragma once
// Which page callbacks listen to which host events.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarnel {

struct Listener {
    std::int64_t id;          // answered to the page by the subscription; names it when unsubscribing
    std::int64_t handler_id;  // the page callback the event is delivered to
};

class EventListeners {
  public:
    std::int64_t listen(const std::string& event, std::int64_t handler_id);
    // Returns whether a listener was removed.
    bool unlisten(const std::string& event, std::int64_t listener_id);
    [[nodiscard]] std::vector<Listener> listeners_of(const std::string& event) const;
    // A new page starts with no listeners.
    void clear() { m_by_event.clear(); }

  private:
    std::map<std::string, std::vector<Listener>> m_by_event;
    std::int64_t m_next_id = 1;
};

}  // namespace tarnel
