/*
 * Turns a bridge message from the page into one call on the host, the deep links or the listener
 * table, and its outcome into a JSON value or an error text. handle_message pulls the command name
 * and arguments out of the message and passes them to dispatch, which checks the refusal list,
 * finds a handler by name and only then looks at the shape of the arguments. Handlers read their
 * arguments before they change any state, so a bad argument leaves everything as it was. The
 * dispatcher keeps references to the three objects it is given, so they must outlive it.
 */
#include "command_dispatcher.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <limits>
#include <string>

#include "app_info.hpp"
#include "command_args.hpp"
#include "tray_title.hpp"

namespace tarnel {
namespace json = boost::json;

namespace {

using Handler = std::function<Result<json::value>(const CommandArgs&)>;

// Commands the page knows of but may not call: the window grants reading and subscribing only.
constexpr std::array<std::string_view, 12> refused_commands = {
    "window_show",           "window_hide",     "window_close",
    "window_set_title",      "window_set_size", "window_set_focus",
    "window_set_fullscreen", "window_minimize", "deep_link_register",
    "deep_link_unregister",  "app_exit",        "app_restart",
};

// Accepts a name only if each character is on the short list, so "deep-link-new-url" passes while
// "a b" fails at the blank. The empty name needs its own test because all_of is true for an empty
// range.
Result<std::string> event_name(const CommandArgs& args) {
    auto name = args.string("event");
    if (!name) return name;
    const bool valid =
        !name.value().empty() && std::all_of(name.value().begin(), name.value().end(), [](char c) {
            // isalnum is undefined for negative values, which a byte above 0x7F would be where
            // char is signed.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/' || c == ':' ||
                   c == '_';
        });
    if (!valid) return args.invalid("event", "a non-empty name of letters, digits and - / : _");
    return name;
}

// Arguments are read as unsigned but the listener table keeps signed ids, so the upper half of the
// unsigned range is refused here. Without the check, 9223372036854775808 would turn into a
// negative id.
Result<std::int64_t> callback_id(const CommandArgs& args, std::string_view name) {
    auto id = args.unsigned_integer(name);
    // The two Result types differ, so the error text has to be wrapped again for the caller.
    if (!id) return Error{id.error()};
    if (id.value() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return args.invalid(name, "an id within range");
    }
    return static_cast<std::int64_t>(id.value());
}

}  // namespace

CommandDispatcher::CommandDispatcher(HostPort& host, const DeepLinkState& links, EventListeners& listeners)
    : m_host(host), m_links(links), m_listeners(listeners) {}

Result<json::value> CommandDispatcher::dispatch(std::string_view command, const json::value& args_value) {
    const std::string cmd(command);
    // Checked before the handler lookup so that the page hears "not allowed" and not "unknown
    // command": these names have no handler either.
    if (std::find(refused_commands.begin(), refused_commands.end(), command) != refused_commands.end()) {
        return Error{"command " + cmd + " is not allowed for this window"};
    }

    // Built on each call because the handlers capture this. The size must match the number of
    // entries: a spare slot would hold an empty name and an empty function, and the command ""
    // would then find it and throw.
    const std::array<std::pair<std::string_view, Handler>, 12> handlers = {{
        {"update_tray_timer",
         [this](const CommandArgs& args) -> Result<json::value> {
             // Arguments are read in a fixed order and the first bad one ends the call, so {} is
             // reported as a missing "label". The title is set only after all three have been
             // read.
             auto label = args.string("label");
             if (!label) return Error{label.error()};
             auto time_string = args.string("timeString");
             if (!time_string) return Error{time_string.error()};
             auto active_count = args.unsigned_integer("activeCount");
             if (!active_count) return Error{active_count.error()};
             m_host.set_tray_title(tray_title(label.value(), time_string.value(), active_count.value()));
             return json::value(nullptr);
         }},
        {"deep_link_get_current",
         [this](const CommandArgs&) -> Result<json::value> {
             // No links are answered with null, not with an empty array.
             if (m_links.current().empty()) return json::value(nullptr);
             json::array urls;
             for (const auto& url : m_links.current()) urls.emplace_back(url);
             return json::value(std::move(urls));
         }},
        {"event_listen",
         [this](const CommandArgs& args) -> Result<json::value> {
             auto event = event_name(args);
             if (!event) return Error{event.error()};
             auto handler = callback_id(args, "handler");
             if (!handler) return Error{handler.error()};
             // The page gets the listener's id back and must send it as "eventId" to unsubscribe;
             // the handler id does not serve for that.
             return json::value(m_listeners.listen(event.value(), handler.value()));
         }},
        {"event_unlisten",
         [this](const CommandArgs& args) -> Result<json::value> {
             auto event = event_name(args);
             if (!event) return Error{event.error()};
             auto listener = callback_id(args, "eventId");
             if (!listener) return Error{listener.error()};
             // The result is dropped, so an id that is not subscribed gets the same null answer as
             // one that was removed.
             m_listeners.unlisten(event.value(), listener.value());
             return json::value(nullptr);
         }},
        {"event_emit",
         [this](const CommandArgs& args) -> Result<json::value> {
             auto event = event_name(args);
             if (!event) return Error{event.error()};
             const auto* payload = args.find("payload");
             // A missing payload is delivered as null, so listeners can't tell it from an explicit
             // null.
             m_host.emit_event(event.value(), payload == nullptr ? json::value(nullptr) : *payload);
             return json::value(nullptr);
         }},
        {"app_get_name",
         [](const CommandArgs&) -> Result<json::value> { return json::value(app::product_name); }},
        {"app_get_version",
         [](const CommandArgs&) -> Result<json::value> { return json::value(app::version); }},
        {"app_get_identifier",
         [](const CommandArgs&) -> Result<json::value> { return json::value(app::identifier); }},
        {"window_is_visible",
         [this](const CommandArgs&) -> Result<json::value> {
             return json::value(m_host.window_state().visible);
         }},
        {"window_is_focused",
         [this](const CommandArgs&) -> Result<json::value> {
             return json::value(m_host.window_state().focused);
         }},
        {"window_title",
         [this](const CommandArgs&) -> Result<json::value> {
             return json::value(m_host.window_state().title);
         }},
        {"window_inner_size",
         [this](const CommandArgs&) -> Result<json::value> {
             // One snapshot supplies both numbers, so width and height belong to the same moment.
             const WindowState state = m_host.window_state();
             return json::value(json::object{{"width", state.width}, {"height", state.height}});
         }},
    }};

    // The match is exact, including letter case.
    const auto it =
        std::find_if(handlers.begin(), handlers.end(), [&](const auto& h) { return h.first == command; });
    if (it == handlers.end()) return Error{"unknown command " + cmd};

    static const json::object no_args;
    // Null counts as no arguments; an array, string or number is refused before the handler runs.
    if (!args_value.is_null() && !args_value.is_object()) {
        return Error{"command " + cmd + ": arguments must be an object"};
    }
    const CommandArgs args(command, args_value.is_object() ? args_value.get_object() : no_args);
    return it->second(args);
}

Result<json::value> CommandDispatcher::handle_message(const json::value& message) {
    const auto* object = message.if_object();
    const auto* cmd = object == nullptr ? nullptr : object->if_contains("cmd");
    // One error covers a message that is not an object, one without "cmd" and one such as
    // {"cmd":7}. The null test must come first, as cmd is read right after it.
    if (cmd == nullptr || !cmd->is_string()) return Error{"bridge message without a command name"};
    const auto* args = object->if_contains("args");
    // Missing arguments travel as null, which dispatch reads as an empty object, so a command that
    // needs one still reports it by name.
    return dispatch(cmd->get_string(), args == nullptr ? json::value(nullptr) : *args);
}

}  // namespace tarnel
