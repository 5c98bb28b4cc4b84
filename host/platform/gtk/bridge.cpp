/*
 * Connects the page's JavaScript with the host in both directions. Calls from the page arrive as
 * script messages, are checked against the app's origin, parsed as JSON and passed to the
 * dispatcher, whose result or error becomes the reply. Events go the other way, as one evaluated
 * script for each registered listener. Both directions need attach(): before it, calls are refused
 * and events dropped.
 */
#include "bridge.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "app_info.hpp"
#include "event_script.hpp"
#include "gobject_ptr.hpp"

namespace tarnel {
std::string_view bridge_script();  // generated from bridge.js
}

namespace tarnel::gtk {
namespace {

// Must equal the detail after "::" in the signal name that the constructor connects, or messages
// never reach on_message.
constexpr const char* handler_name = "tarnel";

bool is_app_page(const gchar* uri) {
    if (uri == nullptr) return false;
    const std::string_view page(uri);
    const std::string prefix = std::string(app::asset_origin) + "/";
    return page == app::asset_origin || page.substr(0, prefix.size()) == prefix;
}

}  // namespace

Bridge::Bridge(CommandDispatcher& dispatcher, EventListeners& listeners)
    : m_dispatcher(dispatcher), m_listeners(listeners), m_manager(webkit_user_content_manager_new()) {
    const std::string source(bridge_script());
    // Injection at document start puts the bridge in place before the page's own scripts run. The
    // null lists do not limit it by URL, so on_message does the origin check.
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(m_manager, script);
    webkit_user_script_unref(script);
    // Connected before the handler is registered, so that no message can arrive without a
    // receiver.
    g_signal_connect(m_manager, "script-message-with-reply-received::tarnel", G_CALLBACK(&Bridge::on_message),
                     this);
    webkit_user_content_manager_register_script_message_handler_with_reply(m_manager, handler_name, nullptr);
}

Bridge::~Bridge() {
    g_signal_handlers_disconnect_by_data(m_manager, this);
    if (m_view != nullptr) g_signal_handlers_disconnect_by_data(m_view, this);
    g_object_unref(m_manager);
}

// Keeps a plain pointer and takes no reference to the view.
void Bridge::attach(WebKitWebView* view) {
    m_view = view;
    g_signal_connect(view, "load-changed", G_CALLBACK(&Bridge::on_load_changed), this);
}

void Bridge::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    // A new document starts with no listeners: the old page's callbacks are gone.
    if (event == WEBKIT_LOAD_COMMITTED) static_cast<Bridge*>(self)->m_listeners.clear();
}

gboolean Bridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer self) {
    auto* bridge = static_cast<Bridge*>(self);
    try {
        // Without a view there is no URI to compare, so such a call is refused as well.
        if (bridge->m_view == nullptr || !is_app_page(webkit_web_view_get_uri(bridge->m_view))) {
            webkit_script_message_reply_return_error_message(reply, "the host answers only its own pages");
            return TRUE;
        }
        // A message without a JSON form gives a null pointer here; it is parsed as "null", so the
        // dispatcher receives a JSON null.
        GCharPtr text(jsc_value_to_json(message, 0));
        boost::json::error_code parse_error;
        const boost::json::value request = boost::json::parse(text ? text.get() : "null", parse_error);
        if (parse_error) {
            webkit_script_message_reply_return_error_message(reply, "bridge message is not JSON");
            return TRUE;
        }
        const auto result = bridge->m_dispatcher.handle_message(request);
        if (!result) {
            webkit_script_message_reply_return_error_message(reply, result.error().c_str());
            return TRUE;
        }
        const std::string answer = boost::json::serialize(result.value());
        // The reply value is created in the message's own JavaScript context; the local reference
        // is dropped once it has been handed over.
        JSCValue* value = jsc_value_new_from_json(jsc_value_get_context(message), answer.c_str());
        webkit_script_message_reply_return_value(reply, value);
        g_object_unref(value);
    } catch (const std::exception& e) {
        // No exception crosses into GLib: the call is still answered.
        webkit_script_message_reply_return_error_message(reply, e.what());
    }
    return TRUE;
}

void Bridge::emit(const std::string& event, const boost::json::value& payload) {
    if (m_view == nullptr) return;
    for (const Listener& listener : m_listeners.listeners_of(event)) {
        const std::string script = event_delivery_script(event, listener, payload);
        // The script is sent without a completion callback, so an error inside a listener is not
        // reported back here.
        webkit_web_view_evaluate_javascript(m_view, script.c_str(), static_cast<gssize>(script.size()),
                                            nullptr, nullptr, nullptr, nullptr, nullptr);
    }
}

}  // namespace tarnel::gtk
