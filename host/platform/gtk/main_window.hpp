#pragma once
// The one window: the web view showing the client, hidden instead of closed, and a notice line.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

#include "bridge.hpp"
#include "downloads.hpp"
#include "host_config.hpp"
#include "host_port.hpp"

namespace tarnel::gtk {

class MainWindow {
  public:
    MainWindow(GtkApplication* app, const HostConfig& config, Bridge& bridge);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void show();  // shows the window and gives it the focus
    void hide();
    void toggle();  // hides a visible window, shows and focuses a hidden one
    [[nodiscard]] WindowState state() const;
    [[nodiscard]] WebKitWebView* view() const { return m_view; }
    // Called when an automation session closes the view.
    void on_view_closed(std::function<void()> handler) { m_on_view_closed = std::move(handler); }

    // One line at the bottom of the window that goes away by itself.
    void notify(const std::string& text);

  private:
    static WebKitWebContext* make_context(const HostConfig& config);
    void build_notice_bar(GtkWidget* box);

    WebKitWebContext* m_context;
    GtkWidget* m_window;
    WebKitWebView* m_view;
    GtkWidget* m_notice = nullptr;
    GtkWidget* m_notice_label = nullptr;
    guint m_notice_timeout = 0;
    std::unique_ptr<Downloads> m_downloads;
    std::function<void()> m_on_view_closed;
};

}  // namespace tarnel::gtk
