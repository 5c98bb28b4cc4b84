#!/usr/bin/python3
"""Looks at the host's tray item over D-Bus, as a panel would.

  tray_probe.py watch                 own org.kde.StatusNotifierWatcher; print one JSON line per event
  tray_probe.py get SERVICE PROPERTY  print the item property as JSON
  tray_probe.py activate SERVICE      left click (Activate)
  tray_probe.py menu SERVICE          print the menu entries as JSON [{id, label, enabled}]
  tray_probe.py click SERVICE LABEL   pick the menu entry with that label
"""
import json
import sys
import time

from gi.repository import Gio, GLib

ITEM_PATH = "/StatusNotifierItem"
ITEM_IFACE = "org.kde.StatusNotifierItem"
MENU_IFACE = "com.canonical.dbusmenu"

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  </interface>
</node>"""


def emit(**event):
    print(json.dumps(event), flush=True)


def watch():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    items = []
    node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)

    def on_call(connection, sender, path, iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            service = params.unpack()[0]
            items.append(service)
            emit(registered=service, sender=sender)
            connection.emit_signal(None, path, iface, "StatusNotifierItemRegistered", GLib.Variant("(s)", (service,)))
        invocation.return_value(None)

    def on_get(connection, sender, path, iface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        return GLib.Variant("i", 0)

    bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_get, None)
    Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", Gio.BusNameOwnerFlags.NONE,
                                   lambda *a: emit(ready=True), lambda *a: emit(lost=True))
    GLib.MainLoop().run()


def call(service, path, iface, method, args, reply_type=None):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    return bus.call_sync(service, path, iface, method, args,
                         GLib.VariantType(reply_type) if reply_type else None, Gio.DBusCallFlags.NONE, 5000, None)


def menu_entries(service):
    path = call(service, ITEM_PATH, "org.freedesktop.DBus.Properties", "Get",
                GLib.Variant("(ss)", (ITEM_IFACE, "Menu"))).unpack()[0]
    _, layout = call(service, path, MENU_IFACE, "GetLayout", GLib.Variant("(iias)", (0, -1, []))).unpack()
    entries = []
    for child in layout[2]:
        ident, props, _ = child
        entries.append({"id": ident, "label": props.get("label"), "enabled": props.get("enabled", True),
                        "visible": props.get("visible", True)})
    return path, entries


def main():
    command = sys.argv[1]
    if command == "watch":
        watch()
    elif command == "get":
        value = call(sys.argv[2], ITEM_PATH, "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", (ITEM_IFACE, sys.argv[3]))).unpack()[0]
        if sys.argv[3] == "IconPixmap":
            value = [[w, h, len(data)] for (w, h, data) in value]
        print(json.dumps(value))
    elif command == "activate":
        call(sys.argv[2], ITEM_PATH, ITEM_IFACE, "Activate", GLib.Variant("(ii)", (0, 0)))
    elif command == "menu":
        print(json.dumps(menu_entries(sys.argv[2])[1]))
    elif command == "click":
        path, entries = menu_entries(sys.argv[2])
        ident = next(e["id"] for e in entries if e["label"] == sys.argv[3])
        call(sys.argv[2], path, MENU_IFACE, "Event",
             GLib.Variant("(isvu)", (ident, "clicked", GLib.Variant("i", 0), int(time.time()))))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
