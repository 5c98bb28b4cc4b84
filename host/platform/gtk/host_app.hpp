#pragma once
// The running host: one application instance with its window, tray, bridge and deep links.

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge.hpp"
#include "command_dispatcher.hpp"
#include "deep_links.hpp"
#include "event_listeners.hpp"
#include "host_config.hpp"
#include "host_port.hpp"
#include "main_window.hpp"
#include "tray.hpp"

namespace tarnel::gtk {

class HostApp final : public HostPort {
  public:
    explicit HostApp(HostConfig config);
    ~HostApp() override;
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // Runs until the tray's quit (0); a second launch hands its deep links to the first and ends.
    int run(int argc, char** argv);

    void set_tray_title(const std::string& title) override;
    [[nodiscard]] WindowState window_state() const override;
    void emit_event(const std::string& event, const boost::json::value& payload) override;

  private:
    static void on_startup(GApplication* app, gpointer self);
    static int on_command_line(GApplication* app, GApplicationCommandLine* command_line, gpointer self);
    static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session,
                                      gpointer self);

    void setup_tray();
    void open_window(std::vector<std::string> launch_links);
    void receive_links(std::vector<std::string> links);
    void on_menu_entry(std::string_view id);
    void quit();

    HostConfig m_config;
    GtkApplication* m_app;
    DeepLinkState m_links;
    EventListeners m_listeners;
    CommandDispatcher m_dispatcher;
    Bridge m_bridge;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Tray> m_tray;
    int m_exit_code = 0;
};

}  // namespace tarnel::gtk
