/*
 * Builds and controls the window that shows the client in a WebKit view. The constructor creates
 * the web context with its data folders and asset scheme, then the view with the bridge's content
 * manager, then the download handling and notice bar, and loads the entry page last, when the
 * handlers are in place. Closing the window hides it, so the page keeps running. Downloads report
 * through notify(), which shows a line of text and starts a timer to hide it.
 */
#include "main_window.hpp"

#include <string>

#include "app_info.hpp"
#include "asset_scheme.hpp"
#include "navigation.hpp"

namespace tarnel::gtk {
namespace {

constexpr guint notice_seconds = 8;

// Appends the application's folder to a base path: "/data" gives "/data/tarnel".
std::string data_path(const gchar* base) {
    gchar* path = g_build_filename(base, "tarnel", nullptr);
    std::string out = path;
    g_free(path);
    return out;
}

GdkPixbuf* icon_pixbuf(const std::string& rgba) {
    // Expects exactly 32 * 32 * 4 = 4096 bytes. Any other size, including an empty string, gives
    // null, and the constructor then sets no icon.
    if (rgba.size() != 32 * 32 * 4) return nullptr;
    // g_bytes_new copies the pixels, so the pixbuf does not depend on the lifetime of rgba. A row
    // takes 32 * 4 = 128 bytes.
    GBytes* bytes = g_bytes_new(rgba.data(), rgba.size());
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, 32, 32, 32 * 4);
    g_bytes_unref(bytes);
    return pixbuf;
}

// Permission requests: the page may use the clipboard; nothing else is granted.
gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
#if WEBKIT_CHECK_VERSION(2, 42, 0)
    // Compiled in only from WebKitGTK 2.42; a build against an older one denies every request that
    // arrives here.
    if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) {
        webkit_permission_request_allow(request);
        return TRUE;
    }
#endif
    webkit_permission_request_deny(request);
    // TRUE marks the request as handled, so WebKit's default handler does not decide it again.
    return TRUE;
}

}  // namespace

WebKitWebContext* MainWindow::make_context(const HostConfig& config) {
    // Local storage and the rest of the site data live under XDG_DATA_HOME and survive restarts.
    const std::string data_dir = data_path(g_get_user_data_dir());
    const std::string cache_dir = data_path(g_get_user_cache_dir());
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    // The context holds its own reference to the manager.
    g_object_unref(manager);
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // The context keeps a pointer to config.assets, so the configuration must live longer than the
    // context.
    register_asset_scheme(context, config.assets);
    if (config.automation) webkit_web_context_set_automation_allowed(context, TRUE);
    return context;
}

MainWindow::MainWindow(GtkApplication* app, const HostConfig& config, Bridge& bridge)
    : m_context(make_context(config)), m_window(gtk_application_window_new(app)) {
    GtkWindow* window = GTK_WINDOW(m_window);
    gtk_window_set_title(window, std::string(app::product_name).c_str());
    gtk_window_set_default_size(window, app::window_width, app::window_height);
    gtk_widget_set_name(m_window, std::string(app::window_label).c_str());
    if (GdkPixbuf* icon = icon_pixbuf(config.icon_rgba)) {
        gtk_window_set_icon(window, icon);
        g_object_unref(icon);
    }

    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Only the presence of the variable counts; even an empty value turns the developer tools on.
    webkit_settings_set_enable_developer_extras(settings, g_getenv("TARNEL_DEVTOOLS") != nullptr);
    // Built through g_object_new because the context, the content manager and the automation flag
    // can be set only at construction.
    m_view = WEBKIT_WEB_VIEW(g_object_new(
        WEBKIT_TYPE_WEB_VIEW, "web-context", m_context, "settings", settings, "user-content-manager",
        bridge.content_manager(), "is-controlled-by-automation", config.automation ? TRUE : FALSE, nullptr));
    g_object_unref(settings);
    // Must come before the load below, so that the bridge sees the page being committed and
    // accepts its first calls.
    bridge.attach(m_view);
    install_navigation_policy(m_view);
    g_signal_connect(m_view, "permission-request", G_CALLBACK(&on_permission_request), nullptr);
    g_signal_connect(m_view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                         auto* main_window = static_cast<MainWindow*>(self);
                         if (main_window->m_on_view_closed) main_window->m_on_view_closed();
                     }),
                     this);
    // The callback captures this and uses the notice widgets, so it may run only once
    // build_notice_bar has created them.
    m_downloads = std::make_unique<Downloads>(m_context, [this](const std::string& text) { notify(text); });

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(m_view), TRUE, TRUE, 0);
    build_notice_bar(box);
    gtk_container_add(GTK_CONTAINER(m_window), box);
    // The box and the view are shown one by one, which leaves the notice bar hidden; the window
    // itself waits for show().
    gtk_widget_show(box);
    gtk_widget_show(GTK_WIDGET(m_view));

    // Closing only hides: the page, its state and its timers live on until the tray's quit.
    g_signal_connect(m_window, "delete-event",
                     G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer) -> gboolean {
                         gtk_widget_hide(widget);
                         // TRUE stops GTK's default handling, which would destroy the window and
                         // the view inside it.
                         return TRUE;
                     }),
                     nullptr);

    webkit_web_view_load_uri(m_view, std::string(app::entry_url).c_str());
}

MainWindow::~MainWindow() {
    // The pending timer holds a pointer to this window and would fire after its destruction.
    if (m_notice_timeout != 0) g_source_remove(m_notice_timeout);
    // Released by hand while m_context is still referenced, because the Downloads destructor
    // disconnects its handler from that context.
    m_downloads.reset();
    g_signal_handlers_disconnect_by_data(m_view, this);
    g_object_unref(m_context);
}

void MainWindow::build_notice_bar(GtkWidget* box) {
    m_notice = gtk_info_bar_new();
    gtk_info_bar_set_show_close_button(GTK_INFO_BAR(m_notice), TRUE);
    m_notice_label = gtk_label_new("");
    gtk_label_set_selectable(GTK_LABEL(m_notice_label), TRUE);
    gtk_label_set_ellipsize(GTK_LABEL(m_notice_label), PANGO_ELLIPSIZE_MIDDLE);
    gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(GTK_INFO_BAR(m_notice))), m_notice_label);
    // The close button only hides the bar. A running timer is left alone and later hides a bar
    // that is already hidden.
    g_signal_connect(m_notice, "response",
                     G_CALLBACK(+[](GtkInfoBar* bar, gint, gpointer) { gtk_widget_hide(GTK_WIDGET(bar)); }),
                     nullptr);
    gtk_widget_show(m_notice_label);
    gtk_box_pack_end(GTK_BOX(box), m_notice, FALSE, FALSE, 0);
    // Keeps a gtk_widget_show_all on a parent from revealing the empty bar.
    gtk_widget_set_no_show_all(m_notice, TRUE);
}

void MainWindow::notify(const std::string& text) {
    gtk_label_set_text(GTK_LABEL(m_notice_label), text.c_str());
    gtk_widget_show(m_notice);
    // A new notice replaces the old one and gets its full time: with notices at 0 and 5 seconds,
    // the bar hides at about 13 seconds, not at 8.
    if (m_notice_timeout != 0) g_source_remove(m_notice_timeout);
    m_notice_timeout = g_timeout_add_seconds(
        notice_seconds,
        +[](gpointer self) -> gboolean {
            auto* window = static_cast<MainWindow*>(self);
            gtk_widget_hide(window->m_notice);
            // Returning G_SOURCE_REMOVE destroys the source, so its id is cleared; otherwise the
            // next notify() or the destructor would remove an id that no longer exists.
            window->m_notice_timeout = 0;
            return G_SOURCE_REMOVE;
        },
        this);
}

void MainWindow::show() {
    gtk_widget_show(m_window);
    gtk_window_present(GTK_WINDOW(m_window));
}

void MainWindow::hide() {
    gtk_widget_hide(m_window);
}

void MainWindow::toggle() {
    // Visible means not hidden: a minimised or covered window still counts as visible, so toggling
    // hides it.
    if (gtk_widget_get_visible(m_window)) {
        hide();
    } else {
        show();
    }
}

WindowState MainWindow::state() const {
    WindowState state;
    state.visible = gtk_widget_get_visible(m_window);
    state.focused = gtk_window_is_active(GTK_WINDOW(m_window));
    const gchar* title = gtk_window_get_title(GTK_WINDOW(m_window));
    // GTK may return a null title, which becomes an empty string.
    state.title = title == nullptr ? "" : title;
    gtk_window_get_size(GTK_WINDOW(m_window), &state.width, &state.height);
    return state;
}

}  // namespace tarnel::gtk
