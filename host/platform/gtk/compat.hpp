#pragma once
// Every GTK / WebKitGTK version switch of the host lives here.

#include <webkit2/webkit2.h>

#include <string>

namespace tarnel::gtk {

// Since 2.40 a download's destination is a file path; before, a file URI.
inline void set_download_destination(WebKitDownload* download, const std::string& path) {
#if WEBKIT_CHECK_VERSION(2, 40, 0)
    webkit_download_set_destination(download, path.c_str());
#else
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    webkit_download_set_destination(download, uri);
    g_free(uri);
#endif
}

// Since 2.40 the destination read back is a path too.
inline std::string download_destination_path(WebKitDownload* download) {
    const gchar* destination = webkit_download_get_destination(download);
    if (destination == nullptr) return {};
#if WEBKIT_CHECK_VERSION(2, 40, 0)
    return destination;
#else
    gchar* path = g_filename_from_uri(destination, nullptr, nullptr);
    std::string out = path == nullptr ? std::string(destination) : std::string(path);
    g_free(path);
    return out;
#endif
}

}  // namespace tarnel::gtk
