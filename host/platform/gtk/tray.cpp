/*
 * Publishes the tray icon as a D-Bus object and turns the panel's calls into the two handlers.
 * Tray::create checks the icon, builds the object and runs start, which connects to the session
 * bus, exports the item, serves the menu, claims a bus name and then watches for the watcher. Each
 * time a watcher appears, the item registers itself under that name. From then on hosts read its
 * properties, and set_title stores a new title before signalling it. The callbacks carry a raw
 * pointer to the Tray, so it must stay at one address while they are connected.
 */
#include "tray.hpp"

#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>
#include <unistd.h>

#include "app_info.hpp"

namespace tarnel::gtk {
namespace {

constexpr const char* item_path = "/StatusNotifierItem";
constexpr const char* menu_path = "/MenuBar";
constexpr const char* item_interface = "org.kde.StatusNotifierItem";
constexpr const char* watcher_name = "org.kde.StatusNotifierWatcher";
// Both the size check in create and the dimensions sent with IconPixmap use this, so it must match
// the icon data.
constexpr int icon_size = 32;

// GDBus accepts only what is declared here. A property added to this text also needs a branch in
// Tray::property that returns the declared type.
constexpr const char* introspection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <property name="XAyatanaLabel" type="s" access="read"/>
    <property name="XAyatanaLabelGuide" type="s" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
    <signal name="XAyatanaNewLabel"><arg name="label" type="s"/><arg name="guide" type="s"/></signal>
  </interface>
</node>)xml";

// Moves alpha from the end of each pixel to the front: the bytes 11 22 33 FF become FF 11 22 33.
// An incomplete pixel at the end would stay zero, but create admits only whole icons.
std::string rgba_to_argb(std::string_view rgba) {
    std::string argb(rgba.size(), '\0');
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        argb[i] = rgba[i + 3];
        argb[i + 1] = rgba[i];
        argb[i + 2] = rgba[i + 1];
        argb[i + 3] = rgba[i + 2];
    }
    return argb;
}

// The caller owns the returned item. The id is attached as a copy that is freed with the item, so
// the activation handler can read it back without a table of entries.
DbusmenuMenuitem* menu_entry(std::string_view id, std::string_view text) {
    DbusmenuMenuitem* item = dbusmenu_menuitem_new();
    dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_LABEL, std::string(text).c_str());
    dbusmenu_menuitem_property_set_bool(item, DBUSMENU_MENUITEM_PROP_ENABLED, TRUE);
    dbusmenu_menuitem_property_set_bool(item, DBUSMENU_MENUITEM_PROP_VISIBLE, TRUE);
    g_object_set_data_full(G_OBJECT(item), "tarnel-entry-id", g_strdup(std::string(id).c_str()), g_free);
    return item;
}

}  // namespace

// Only prepares data and does not touch the bus. The icon is converted once here because hosts may
// read it repeatedly.
Tray::Tray(std::string_view icon_rgba, Handlers handlers)
    : m_icon_argb(rgba_to_argb(icon_rgba)),
      m_handlers(std::move(handlers)),
      m_title("   " + std::string(app::product_name)) {}

Result<std::unique_ptr<Tray>> Tray::create(std::string_view icon_rgba, Handlers handlers) {
    // The icon must be exactly 32 * 32 * 4 = 4096 bytes; an empty or differently sized one is
    // refused before anything is set up.
    if (icon_rgba.size() != static_cast<size_t>(icon_size * icon_size * 4)) {
        return Error{"failed to get default window icon"};
    }
    std::unique_ptr<Tray> tray(new Tray(icon_rgba, std::move(handlers)));
    auto started = tray->start();
    // Returning here destroys the half-started tray, and the destructor releases whatever start
    // had already acquired.
    if (!started) return Error{started.error()};
    return tray;
}

// The order matters: the object is exported and the menu served before the watcher is told about
// the item, so a host that reacts at once finds both. Without a watcher it still succeeds, and the
// icon appears when one does.
Result<bool> Tray::start() {
    GError* error = nullptr;
    m_bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (m_bus == nullptr) {
        std::string message = std::string("failed to create the tray: no session bus: ") + error->message;
        g_error_free(error);
        return Error{message};
    }

    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, &error);
    if (node == nullptr) {
        std::string message = std::string("failed to create the tray: ") + error->message;
        g_error_free(error);
        return Error{message};
    }
    // The empty third slot is the property setter; every declared property is read-only.
    static const GDBusInterfaceVTable vtable = {&Tray::on_method_call, &Tray::on_get_property, nullptr, {}};
    m_object_id = g_dbus_connection_register_object(m_bus, item_path, node->interfaces[0], &vtable, this,
                                                    nullptr, &error);
    // The registration keeps its own reference to the interface description, so the parsed node
    // can go whether or not it succeeded.
    g_dbus_node_info_unref(node);
    if (m_object_id == 0) {
        std::string message = std::string("failed to create the tray: ") + error->message;
        g_error_free(error);
        return Error{message};
    }

    // The menu, in its order; each entry reports its own id when picked.
    m_menu_server = dbusmenu_server_new(menu_path);
    DbusmenuMenuitem* root = dbusmenu_menuitem_new();
    for (const auto& [id, text] : {std::pair{app::menu_show_id, app::menu_show_text},
                                   std::pair{app::menu_quit_id, app::menu_quit_text}}) {
        DbusmenuMenuitem* entry = menu_entry(id, text);
        g_signal_connect(entry, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                         G_CALLBACK(+[](DbusmenuMenuitem* item, guint, gpointer self) {
                             const auto* entry_id = static_cast<const char*>(
                                 g_object_get_data(G_OBJECT(item), "tarnel-entry-id"));
                             auto* tray = static_cast<Tray*>(self);
                             // An empty std::function would throw when called, so a missing
                             // handler is skipped. The id is owned by the menu item, so a handler
                             // that needs it later must copy it.
                             if (entry_id != nullptr && tray->m_handlers.on_menu_entry)
                                 tray->m_handlers.on_menu_entry(entry_id);
                         }),
                         this);
        dbusmenu_menuitem_child_append(root, entry);
        // The parent holds its own reference to the entry, as the server does to the root below,
        // so the local ones are dropped.
        g_object_unref(entry);
    }
    dbusmenu_server_set_root(m_menu_server, root);
    g_object_unref(root);

    // The process id keeps names of different processes apart: process 4242 claims
    // "org.kde.StatusNotifierItem-4242-1". It must be set before the watch starts, since
    // registering sends this name.
    m_bus_name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    m_name_id = g_bus_own_name_on_connection(m_bus, m_bus_name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr,
                                             nullptr, nullptr, nullptr);
    // Hosts come and go (a panel restarts): register again whenever a watcher appears.
    m_watch_id = g_bus_watch_name_on_connection(m_bus, watcher_name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                &Tray::on_watcher_appeared, nullptr, this, nullptr);
    return true;
}

// Zero ids and null pointers mark steps that start never reached. The connection goes last because
// unregistering the object still needs it.
Tray::~Tray() {
    if (m_watch_id != 0) g_bus_unwatch_name(m_watch_id);
    if (m_name_id != 0) g_bus_unown_name(m_name_id);
    if (m_object_id != 0) g_dbus_connection_unregister_object(m_bus, m_object_id);
    if (m_menu_server != nullptr) g_object_unref(m_menu_server);
    if (m_bus != nullptr) g_object_unref(m_bus);
}

void Tray::on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer self) {
    static_cast<Tray*>(self)->register_with_watcher();
}

// The call is asynchronous, so a slow watcher does not block the main loop. Its completion
// callback receives no pointer to the Tray and may therefore run after the Tray is gone. A refusal
// is only logged; the next watcher to appear triggers another attempt.
void Tray::register_with_watcher() {
    g_dbus_connection_call(
        m_bus, watcher_name, "/StatusNotifierWatcher", watcher_name, "RegisterStatusNotifierItem",
        g_variant_new("(s)", m_bus_name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer) {
            GError* error = nullptr;
            GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            if (reply != nullptr) g_variant_unref(reply);
            if (error != nullptr) {
                g_warning("tray: the status notifier watcher refused the item: %s", error->message);
                g_error_free(error);
            }
        },
        nullptr);
}

void Tray::set_title(const std::string& title) {
    // The page sends the title once a second while timers run, often unchanged (two or more running
    // show only their count): panels hear of it only when it changed.
    if (title == m_title) return;
    // Stored before the signals go out, because NewTitle carries no text and hosts answer it by
    // reading the property again.
    m_title = title;
    if (m_bus == nullptr) return;
    // Failures to signal are ignored: the title is read again by hosts that missed it.
    g_dbus_connection_emit_signal(m_bus, nullptr, item_path, item_interface, "NewTitle", nullptr, nullptr);
    // This signal does carry the label; its second argument matches what the XAyatanaLabelGuide
    // property reports.
    g_dbus_connection_emit_signal(m_bus, nullptr, item_path, item_interface, "XAyatanaNewLabel",
                                  g_variant_new("(ss)", m_title.c_str(), ""), nullptr);
}

// Returns a new floating value that GDBus takes over, or null for an unknown name, which
// on_get_property turns into a D-Bus error.
GVariant* Tray::property(const gchar* name) const {
    const std::string_view property_name(name);
    if (property_name == "Category") return g_variant_new_string("ApplicationStatus");
    if (property_name == "Id") return g_variant_new_string(std::string(app::tray_id).c_str());
    if (property_name == "Title" || property_name == "XAyatanaLabel")
        return g_variant_new_string(m_title.c_str());
    if (property_name == "Status") return g_variant_new_string("Active");
    if (property_name == "WindowId") return g_variant_new_int32(0);
    if (property_name == "IconName" || property_name == "AttentionIconName" ||
        property_name == "XAyatanaLabelGuide") {
        return g_variant_new_string("");
    }
    if (property_name == "IconPixmap") {
        GVariantBuilder pixmaps;
        g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
        // The bytes are copied into the variant, so the reply does not depend on the Tray's
        // buffer. The "@" in the format below inserts this ready-made value as it is.
        GVariant* bytes =
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, m_icon_argb.data(), m_icon_argb.size(), 1);
        g_variant_builder_add(&pixmaps, "(ii@ay)", icon_size, icon_size, bytes);
        return g_variant_builder_end(&pixmaps);
    }
    if (property_name == "ToolTip") {
        // An empty array has no element from which to infer its type, so the type is spelled out.
        return g_variant_new("(s@a(iiay)ss)", "", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0),
                             "", "");
    }
    // Tells hosts that the item is more than a menu, so that a left click is sent as Activate.
    if (property_name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (property_name == "Menu") return g_variant_new_object_path(menu_path);
    return nullptr;
}

GVariant* Tray::on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                                GError** error, gpointer self) {
    GVariant* value = static_cast<Tray*>(self)->property(name);
    if (value == nullptr)
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", name);
    return value;
}

void Tray::on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                          GVariant*, GDBusMethodInvocation* invocation, gpointer self) {
    auto* tray = static_cast<Tray*>(self);
    // Only a left click does something; the middle click, scrolling and the host's own menu request
    // (it shows the exported menu itself) are answered and ignored.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (std::string_view(method) == "Activate" && tray->m_handlers.on_left_click)
        tray->m_handlers.on_left_click();
}

}  // namespace tarnel::gtk
