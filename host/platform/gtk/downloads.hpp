#pragma once
// Downloads land in the user's download folder under a name that overwrites nothing, and the user
// is told where each one went.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace tarnel::gtk {

class Downloads {
  public:
    // notify shows one line to the user.
    Downloads(WebKitWebContext* context, std::function<void(const std::string&)> notify);
    ~Downloads();
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

  private:
    static void on_started(WebKitWebContext*, WebKitDownload* download, gpointer self);
    static gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer self);
    static void on_finished(WebKitDownload* download, gpointer self);
    static void on_failed(WebKitDownload* download, GError* error, gpointer self);

    WebKitWebContext* m_context;
    std::function<void(const std::string&)> m_notify;
};

// The user's download folder, created when missing.
std::string download_directory();

}  // namespace tarnel::gtk
