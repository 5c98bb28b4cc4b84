#pragma once
// The page's way to the host: the injected bridge object, its command channel and host events.

#include <webkit2/webkit2.h>

#include <boost/json/value.hpp>
#include <string>

#include "command_dispatcher.hpp"
#include "event_listeners.hpp"

namespace tarnel::gtk {

class Bridge {
  public:
    // Creates the content manager that the web view is built with.
    Bridge(CommandDispatcher& dispatcher, EventListeners& listeners);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    [[nodiscard]] WebKitUserContentManager* content_manager() const { return m_manager; }
    // The view whose page may call; messages from any other page are refused.
    void attach(WebKitWebView* view);

    // Hands an event to every listener of it in the page.
    void emit(const std::string& event, const boost::json::value& payload);

  private:
    static gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                               gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

    CommandDispatcher& m_dispatcher;
    EventListeners& m_listeners;
    WebKitUserContentManager* m_manager;
    WebKitWebView* m_view = nullptr;
};

}  // namespace tarnel::gtk
