#pragma once
// The tray icon: a StatusNotifierItem on the session bus with its menu served over dbusmenu.
// A left click arrives as Activate; the menu opens on the host's right click.

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "result.hpp"

typedef struct _DbusmenuServer DbusmenuServer;  // NOLINT(modernize-use-using)

namespace tarnel::gtk {

class Tray {
  public:
    struct Handlers {
        std::function<void()> on_left_click;
        std::function<void(std::string_view entry_id)> on_menu_entry;
    };

    // Fails with "failed to get default window icon" when the icon is missing, or when the bus, the
    // item or its menu cannot be set up.
    static Result<std::unique_ptr<Tray>> create(std::string_view icon_rgba, Handlers handlers);
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    void set_title(const std::string& title);
    [[nodiscard]] const std::string& title() const { return m_title; }

  private:
    Tray(std::string_view icon_rgba, Handlers handlers);
    Result<bool> start();
    void register_with_watcher();
    GVariant* property(const gchar* name) const;

    static void on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                               const gchar* method, GVariant*, GDBusMethodInvocation* invocation,
                               gpointer self);
    static GVariant* on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                     const gchar* name, GError**, gpointer self);
    static void on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer self);

    std::string m_icon_argb;  // network byte order, as the item's IconPixmap carries it
    Handlers m_handlers;
    std::string m_title;
    std::string m_bus_name;
    GDBusConnection* m_bus = nullptr;
    guint m_object_id = 0;
    guint m_name_id = 0;
    guint m_watch_id = 0;
    DbusmenuServer* m_menu_server = nullptr;
};

}  // namespace tarnel::gtk
