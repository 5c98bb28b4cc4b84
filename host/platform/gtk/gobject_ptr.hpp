#pragma once
// Owning pointer for strings that GLib hands over.

#include <glib-object.h>

#include <memory>

namespace tarnel::gtk {

struct GFree {
    void operator()(gpointer data) const { g_free(data); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

}  // namespace tarnel::gtk
