/*
 * Gives each download of a web context a file of its own and reports the outcome through the
 * notify callback. A started download gets three handlers: one reserves an empty file and makes it
 * the destination, the others handle success and failure. What they need to share, the reserved
 * path and a failure mark, is stored on the WebKitDownload object itself, so parallel downloads do
 * not mix.
 */
#include "downloads.hpp"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cerrno>

#include "compat.hpp"
#include "download_name.hpp"

namespace tarnel::gtk {
namespace {

constexpr const char* reserved_key = "tarnel-reserved-path";

// Creates an empty file under the first free name, so that no two downloads and no existing file
// ever share a name; the download then writes over its own placeholder.
std::string reserve_path(const std::string& directory, const std::string& suggested) {
    const std::string name = safe_download_name(suggested);
    for (unsigned attempt = 0; attempt < 10000; ++attempt) {
        const std::string path = directory + "/" + download_candidate(name, attempt);
        // O_EXCL makes the test for an existing file and its creation one step, so two downloads
        // cannot both win the same name.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        // Only a taken name is worth another attempt; an error such as a missing folder or denied
        // permission would repeat for every candidate.
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

std::string download_directory() {
    const gchar* special = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    std::string directory;
    if (special != nullptr) {
        directory = special;
    } else {
        gchar* fallback = g_build_filename(g_get_home_dir(), "Downloads", nullptr);
        directory = fallback;
        g_free(fallback);
    }
    // The result is not checked here: a folder that could not be created shows up as a failed open
    // in reserve_path.
    g_mkdir_with_parents(directory.c_str(), 0755);
    return directory;
}

Downloads::Downloads(WebKitWebContext* context, std::function<void(const std::string&)> notify)
    : m_context(context), m_notify(std::move(notify)) {
    g_signal_connect(context, "download-started", G_CALLBACK(&Downloads::on_started), this);
}

Downloads::~Downloads() {
    g_signal_handlers_disconnect_by_data(m_context, this);
}

void Downloads::on_started(WebKitWebContext*, WebKitDownload* download, gpointer self) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(&Downloads::on_decide_destination), self);
    g_signal_connect(download, "finished", G_CALLBACK(&Downloads::on_finished), self);
    g_signal_connect(download, "failed", G_CALLBACK(&Downloads::on_failed), self);
}

gboolean Downloads::on_decide_destination(WebKitDownload* download, const gchar* suggested, gpointer self) {
    const std::string path = reserve_path(download_directory(), suggested == nullptr ? "" : suggested);
    if (path.empty()) {
        static_cast<Downloads*>(self)->m_notify("Download failed: the download folder cannot be written.");
        // Cancelling raises "failed" with the cancelled-by-user code, for which on_failed shows no
        // notice, so the user sees only the message above.
        webkit_download_cancel(download);
        return TRUE;
    }
    // The download owns this copy of the path and frees it with itself; on_failed reads it to find
    // the placeholder.
    g_object_set_data_full(G_OBJECT(download), reserved_key, g_strdup(path.c_str()), g_free);
    webkit_download_set_allow_overwrite(download, TRUE);  // only over the placeholder reserved above
    set_download_destination(download, path);
    return TRUE;
}

void Downloads::on_finished(WebKitDownload* download, gpointer self) {
    if (g_object_get_data(G_OBJECT(download), "tarnel-failed") != nullptr)
        return;  // "finished" follows "failed"
    const std::string path = download_destination_path(download);
    if (!path.empty()) static_cast<Downloads*>(self)->m_notify("Downloaded to " + path);
}

void Downloads::on_failed(WebKitDownload* download, GError* error, gpointer self) {
    // Set first, because on_finished runs later for the same download and would otherwise announce
    // success.
    g_object_set_data(G_OBJECT(download), "tarnel-failed", GINT_TO_POINTER(1));
    const auto* reserved = static_cast<const char*>(g_object_get_data(G_OBJECT(download), reserved_key));
    GStatBuf info;
    // Only a placeholder that is still empty is removed: at 0 bytes it goes, at 4096 bytes the
    // partial file stays. The path is null when the download failed before a name was reserved.
    if (reserved != nullptr && g_stat(reserved, &info) == 0 && info.st_size == 0) g_unlink(reserved);
    if (!g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) {
        static_cast<Downloads*>(self)->m_notify(std::string("Download failed: ") + error->message);
    }
}

}  // namespace tarnel::gtk
