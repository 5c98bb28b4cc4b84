#pragma once
// What the command dispatcher needs from the platform layer.

#include <boost/json/value.hpp>
#include <string>

namespace tarnel {

struct WindowState {
    bool visible = false;
    bool focused = false;
    std::string title;
    int width = 0;
    int height = 0;
};

class HostPort {
  public:
    virtual ~HostPort() = default;
    // Applies the title on the main thread before returning; does nothing when there is no tray icon.
    virtual void set_tray_title(const std::string& title) = 0;
    [[nodiscard]] virtual WindowState window_state() const = 0;
    // Delivers an event to the page's listeners of that event.
    virtual void emit_event(const std::string& event, const boost::json::value& payload) = 0;
};

}  // namespace tarnel
