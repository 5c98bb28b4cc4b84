/*
 * Runs the host as a single GtkApplication instance and joins window, tray, bridge and deep links.
 * Startup creates the tray; each launch, first or later, then arrives as a command line in the
 * running instance, which opens the window, forwards links or shows the window again. As the
 * HostPort it also gives the dispatcher access to window state, tray title and events. m_exit_code
 * links the steps: a failed startup sets it, the command-line handler then quits, and run()
 * returns it.
 */
#include "host_app.hpp"

#include <boost/json/array.hpp>

#include "app_info.hpp"

namespace tarnel::gtk {

// Members are built in the order of their declaration: the dispatcher needs m_links and
// m_listeners, and the bridge needs the dispatcher. The dispatcher receives *this while m_window
// and m_tray do not exist yet, so its constructor must not call back into the host.
HostApp::HostApp(HostConfig config)
    : m_config(std::move(config)),
      m_app(gtk_application_new(std::string(app::identifier).c_str(), G_APPLICATION_HANDLES_COMMAND_LINE)),
      m_dispatcher(*this, m_links, m_listeners),
      m_bridge(m_dispatcher, m_listeners) {
    g_signal_connect(m_app, "startup", G_CALLBACK(&HostApp::on_startup), this);
    g_signal_connect(m_app, "command-line", G_CALLBACK(&HostApp::on_command_line), this);
}

HostApp::~HostApp() {
    // Window and tray go before the application reference; left to the member destructors, they
    // would go after it.
    m_window.reset();
    m_tray.reset();
    g_object_unref(m_app);
}

int HostApp::run(int argc, char** argv) {
    const int status = g_application_run(G_APPLICATION(m_app), argc, argv);
    // A failed setup takes precedence over the status from GApplication.
    return m_exit_code != 0 ? m_exit_code : status;
}

// The setup step: the tray exists before the first window is shown; without it the host stops.
void HostApp::on_startup(GApplication*, gpointer self) {
    auto* host = static_cast<HostApp*>(self);
    try {
        host->setup_tray();
    } catch (const std::exception& e) {
        g_printerr("tarnel: fatal: setup failed: %s\n", e.what());
        host->m_exit_code = 1;
    }
    // The hold keeps the main loop alive whether or not a window is open. It is not released,
    // since g_application_quit ends the loop regardless of holds. After a failed setup it is left
    // out and on_command_line quits.
    if (host->m_exit_code == 0) g_application_hold(G_APPLICATION(host->m_app));
}

void HostApp::setup_tray() {
    auto tray = Tray::create(m_config.icon_rgba, {[this] {
                                                      // The tray is there before the window, so a click
                                                      // can come while m_window is still empty.
                                                      if (m_window) m_window->toggle();
                                                  },
                                                  [this](std::string_view id) { on_menu_entry(id); }});
    if (!tray) {
        g_printerr("tarnel: fatal: %s\n", tray.error().c_str());
        m_exit_code = 1;
        return;
    }
    m_tray = std::move(tray).value();
}

// With G_APPLICATION_HANDLES_COMMAND_LINE this runs in the first instance for later launches too,
// and the return value becomes the exit status of the launch that sent the command line.
int HostApp::on_command_line(GApplication*, GApplicationCommandLine* command_line, gpointer self) {
    auto* host = static_cast<HostApp*>(self);
    if (host->m_exit_code != 0) {
        g_application_quit(G_APPLICATION(host->m_app));
        return host->m_exit_code;
    }
    try {
        int argc = 0;
        gchar** argv = g_application_command_line_get_arguments(command_line, &argc);
        std::vector<std::string> arguments;
        // Starts at 1 to skip the program name; the strings are copied because the argument array
        // is freed right after.
        for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
        g_strfreev(argv);
        std::vector<std::string> links = deep_links_in(arguments);
        if (!host->m_window) {
            host->open_window(std::move(links));
        } else if (!links.empty()) {
            host->receive_links(std::move(links));
        } else {
            host->m_window->show();  // launched again without a link: bring the window back
        }
    } catch (const std::exception& e) {
        g_printerr("tarnel: %s\n", e.what());
    }
    return 0;
}

void HostApp::open_window(std::vector<std::string> launch_links) {
    // Stored before the window is built, because the MainWindow constructor already starts loading
    // the page.
    m_links.replace(std::move(launch_links));  // remembered until the client asks for them
    m_window = std::make_unique<MainWindow>(m_app, m_config, m_bridge);
    if (m_config.automation) {
        g_signal_connect(webkit_web_view_get_context(m_window->view()), "automation-started",
                         G_CALLBACK(&HostApp::on_automation_started), this);
        m_window->on_view_closed([this] { quit(); });
    }
    m_window->show();
}

// Links that arrive while the host runs become the current list and reach the page as an event;
// the window is left as it is.
void HostApp::receive_links(std::vector<std::string> links) {
    boost::json::array payload;
    // The payload is filled before the links are moved into m_links; afterwards the vector could
    // no longer be relied on. Two links become one event with an array of two strings, not two
    // events.
    for (const auto& link : links) payload.emplace_back(link);
    m_links.replace(std::move(links));
    emit_event(std::string(app::new_url_event), payload);
}

void HostApp::on_menu_entry(std::string_view id) {
    if (id == app::menu_quit_id) {
        quit();
    } else if (id == app::menu_show_id && m_window) {
        m_window->show();
    }
}

void HostApp::quit() {
    // Cleared so that run() returns the status of GApplication itself.
    m_exit_code = 0;
    g_application_quit(G_APPLICATION(m_app));
}

void HostApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
    auto* host = static_cast<HostApp*>(self);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, std::string(app::product_name).c_str());
    webkit_application_info_set_version(info, 0, 1, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) -> WebKitWebView* {
                         // The session is given the view of the existing window instead of a new
                         // one, or null while there is no window.
                         auto* app = static_cast<HostApp*>(data);
                         return app->m_window ? app->m_window->view() : nullptr;
                     }),
                     host);
}

void HostApp::set_tray_title(const std::string& title) {
    if (m_tray) m_tray->set_title(title);  // no tray: nothing to change
}

WindowState HostApp::window_state() const {
    // Before the window exists, callers get a default-constructed state.
    return m_window ? m_window->state() : WindowState{};
}

void HostApp::emit_event(const std::string& event, const boost::json::value& payload) {
    m_bridge.emit(event, payload);
}

}  // namespace tarnel::gtk
