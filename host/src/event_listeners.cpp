/*
 * Keeps the listeners of each event in the order they subscribed.
 */
#include "event_listeners.hpp"

#include <algorithm>

namespace tarnel {

std::int64_t EventListeners::listen(const std::string& event, std::int64_t handler_id) {
    // Ids are counted across all events and clear() does not reset them, so none is handed out
    // twice.
    const std::int64_t id = m_next_id++;
    m_by_event[event].push_back({id, handler_id});
    return id;
}

bool EventListeners::unlisten(const std::string& event, std::int64_t listener_id) {
    const auto it = m_by_event.find(event);
    if (it == m_by_event.end()) return false;
    auto& listeners = it->second;
    const auto removed = std::erase_if(listeners, [&](const Listener& l) { return l.id == listener_id; });
    // Dropping the empty entry keeps unused event names from piling up.
    if (listeners.empty()) m_by_event.erase(it);
    return removed > 0;
}

std::vector<Listener> EventListeners::listeners_of(const std::string& event) const {
    const auto it = m_by_event.find(event);
    // The caller gets a copy, which later changes don't touch.
    return it == m_by_event.end() ? std::vector<Listener>{} : it->second;
}

}  // namespace tarnel
