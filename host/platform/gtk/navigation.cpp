/*
 * Answers three WebKit signals so that the view keeps showing the client. A requested navigation
 * is judged by its scheme and by what caused it, then sent to the default browser, downloaded,
 * dropped or left to WebKit. A load that still starts on a foreign scheme is stopped and replaced
 * by the entry page. The handlers share no state, and both ways out end in open_externally, which
 * launches asynchronously.
 */
#include "navigation.hpp"

#include <string>
#include <string_view>

#include "app_info.hpp"
#include "render_environment.hpp"

namespace tarnel::gtk {
namespace {

// Gives an empty string for null and for text without a scheme, so callers can compare without
// checking; "about:blank" gives "about". The parsed copy belongs to the caller and is freed here.
std::string scheme_of(const char* uri) {
    if (uri == nullptr) return {};
    gchar* scheme = g_uri_parse_scheme(uri);
    std::string out = scheme == nullptr ? std::string{} : std::string(scheme);
    g_free(scheme);
    return out;
}

bool is_outside_address(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool stays_in_view(const std::string& scheme) {
    return scheme == app::asset_scheme || scheme == "about";
}

// TRUE means the decision has been taken here, FALSE leaves it to WebKit's default.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // the default: show or download
    // This cast holds only because response decisions have already returned; the two remaining
    // types both carry a navigation action.
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string scheme = scheme_of(uri);
    const bool in_page_data = scheme == "blob" || scheme == "data";

    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        if (is_outside_address(scheme)) {
            open_externally(uri);
            webkit_policy_decision_ignore(decision);
        } else if (in_page_data) {
            webkit_policy_decision_download(decision);
        } else {
            // Everything else that asks for a new window is dropped, including the client's own
            // pages.
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    }
    // Embedded frames and script redirects are not among these three kinds, so they fall through
    // to the default; on_load_changed catches the ones that move the main frame.
    const WebKitNavigationType kind = webkit_navigation_action_get_navigation_type(action);
    const bool followed_by_user = kind == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                                  kind == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED ||
                                  kind == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED;
    // A link to in-page data (an export the page built) is saved, never shown in place of the client.
    if (in_page_data && kind == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED) {
        webkit_policy_decision_download(decision);
        return TRUE;
    }
    // Links and forms that lead outside go to the browser; frames the page embeds load in place.
    if (is_outside_address(scheme) && followed_by_user) {
        open_externally(uri);
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

// Last line of defence for the main frame (a script that sends the page elsewhere): the load is
// stopped, the address goes to the browser and the client is loaded again.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
    if (event != WEBKIT_LOAD_STARTED) return;
    const char* uri = webkit_web_view_get_uri(view);
    const std::string scheme = scheme_of(uri);
    if (stays_in_view(scheme)) return;
    // Copied before the load is stopped, because the string belongs to the view and may change
    // with it.
    const std::string target = uri == nullptr ? std::string{} : std::string(uri);
    webkit_web_view_stop_loading(view);
    if (is_outside_address(scheme)) open_externally(target.c_str());
    // The reload waits for an idle turn so that it does not start inside the signal of the load
    // being stopped. The extra reference keeps the view alive until then. The entry page has the
    // asset scheme, so its own start passes the check above and causes no loop.
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        +[](gpointer data) -> gboolean {
            webkit_web_view_load_uri(WEBKIT_WEB_VIEW(data), std::string(app::entry_url).c_str());
            return G_SOURCE_REMOVE;
        },
        g_object_ref(view), g_object_unref);
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;
}

}  // namespace

void open_externally(const char* uri) {
    GdkDisplay* display = gdk_display_get_default();
    // Either branch yields a reference owned here, released once the launch has been started.
    GAppLaunchContext* context = display != nullptr ? G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display))
                                                    : g_app_launch_context_new();
    strip_render_environment(context);  // the browser gets the user's environment, not the host's
    g_app_info_launch_default_for_uri_async(
        uri, context, nullptr,
        +[](GObject*, GAsyncResult* result, gpointer data) {
            GError* error = nullptr;
            if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
                g_warning("cannot open %s in the default browser: %s", static_cast<char*>(data),
                          error->message);
                g_error_free(error);
            }
            g_free(data);
        },
        g_strdup(uri));
    g_object_unref(context);
}

// Call it once per view and before the first load: a second call would run on_load_changed twice
// for each event.
void install_navigation_policy(WebKitWebView* view) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(&on_decide_policy), nullptr);
    g_signal_connect(view, "load-changed", G_CALLBACK(&on_load_changed), nullptr);
    g_signal_connect(view, "create", G_CALLBACK(&on_create), nullptr);
}

}  // namespace tarnel::gtk
