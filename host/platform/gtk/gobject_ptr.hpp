#pragma once
// Owning pointers for GLib objects and strings.

#include <glib-object.h>

#include <memory>

namespace tarnel::gtk {

struct GObjectUnref {
    void operator()(gpointer object) const {
        if (object != nullptr) g_object_unref(object);
    }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer data) const { g_free(data); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

}  // namespace tarnel::gtk
