/*
 * Tests the dispatcher through JSON text, as the page would send it, with a fake host in place of
 * the platform layer. Each test sends commands and then checks the reply, the calls the fake
 * recorded or the state of the real link and listener objects. Error replies are checked for the
 * command name and, for the timer command, the argument name too. The script that delivers an
 * event is checked here as well, with a listener left over from a real subscription.
 */
#include "command_dispatcher.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <string>
#include <vector>

#include "event_script.hpp"

namespace tarnel {
namespace {
namespace json = boost::json;

// Records what the dispatcher asks for instead of doing it, so a test can also show that nothing
// was asked.
class FakeHost : public HostPort {
  public:
    void set_tray_title(const std::string& title) override { titles.push_back(title); }
    // Visible and focused differ, and so do width and height, so a command that read the wrong
    // field would give a wrong answer.
    [[nodiscard]] WindowState window_state() const override { return {true, false, "Tarnel", 1100, 800}; }
    void emit_event(const std::string& event, const json::value& payload) override {
        // Payloads are kept as JSON text so that they can be compared with plain strings.
        events.emplace_back(event, json::serialize(payload));
    }
    std::vector<std::string> titles;
    std::vector<std::pair<std::string, std::string>> events;
};

class CommandDispatcherTest : public ::testing::Test {
  protected:
    // The arguments must be valid JSON, since parse throws otherwise; "null" stands for a call
    // without arguments.
    Result<json::value> call(std::string_view cmd, std::string_view args) {
        return dispatcher.dispatch(cmd, json::parse(args));
    }
    FakeHost host;
    DeepLinkState links;
    EventListeners listeners;
    // Declared last because it refers to the three members above: it is built after them and
    // destroyed before them.
    CommandDispatcher dispatcher{host, links, listeners};
};

// Runs through the three title forms: one timer, none and several.
TEST_F(CommandDispatcherTest, UpdateTrayTimerSetsTheTitle) {
    const auto reply =
        call("update_tray_timer", R"({"label":"Report","timeString":"01:02:03","activeCount":1})");
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_TRUE(reply.value().is_null());
    // The label and time are not shown for a count of zero but must still be sent; empty strings
    // are accepted.
    call("update_tray_timer", R"({"label":"","timeString":"","activeCount":0})");
    // A number written as 3.0 counts as the whole number 3, while 1.5 is refused in the test
    // below.
    call("update_tray_timer", R"({"label":"a","timeString":"b","activeCount":3.0})");
    EXPECT_EQ(host.titles, (std::vector<std::string>{"   Report (01:02:03)", "   Tarnel", "   (3)"}));
}

// Arguments with one fault to report, and the name of the argument the error must mention.
struct BadCall {
    std::string args;
    std::string argument;
};

// Tries each argument as missing, of the wrong type and, for the count, negative or fractional. {}
// and null lack all three, and "label" is reported because it is read first.
TEST_F(CommandDispatcherTest, MalformedUpdateTrayTimerNamesTheArgumentAndLeavesTheTitle) {
    const std::vector<BadCall> cases = {
        {R"({"timeString":"00:00:01","activeCount":1})", "label"},
        {R"({"label":"a","activeCount":1})", "timeString"},
        {R"({"label":"a","timeString":"00:00:01"})", "activeCount"},
        {R"({})", "label"},
        {R"(null)", "label"},
        {R"({"label":5,"timeString":"00:00:01","activeCount":1})", "label"},
        {R"({"label":null,"timeString":"00:00:01","activeCount":1})", "label"},
        {R"({"label":"a","timeString":["00:00:01"],"activeCount":1})", "timeString"},
        {R"({"label":"a","timeString":"00:00:01","activeCount":-1})", "activeCount"},
        {R"({"label":"a","timeString":"00:00:01","activeCount":1.5})", "activeCount"},
        {R"({"label":"a","timeString":"00:00:01","activeCount":"2"})", "activeCount"},
        {R"({"label":"a","timeString":"00:00:01","activeCount":true})", "activeCount"},
        {R"({"label":"a","timeString":"00:00:01","activeCount":null})", "activeCount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto reply = call("update_tray_timer", c.args);
        ASSERT_FALSE(reply.ok());
        EXPECT_NE(reply.error().find("update_tray_timer"), std::string::npos) << reply.error();
        // The name is looked for with its quotes, so the same letters elsewhere in the message
        // don't count.
        EXPECT_NE(reply.error().find("\"" + c.argument + "\""), std::string::npos) << reply.error();
    }
    // Checked after all the bad calls, so a single title set by any of them would fail the test.
    EXPECT_TRUE(host.titles.empty());

    // An array is refused as a whole, before any argument is looked up, so this error can only
    // name the command.
    const auto not_object = call("update_tray_timer", R"(["Report","01:02:03",1])");
    ASSERT_FALSE(not_object.ok());
    EXPECT_NE(not_object.error().find("update_tray_timer"), std::string::npos);
}

// Separates two kinds of failure: names on the refusal list, and names that the dispatcher does
// not know. The empty name and a known command in capitals belong to the second kind.
TEST_F(CommandDispatcherTest, RefusesEverythingOutsideThePermissionSet) {
    for (const std::string cmd :
         {"window_close", "window_hide", "window_set_title", "deep_link_register", "app_exit"}) {
        const auto reply = call(cmd, "{}");
        ASSERT_FALSE(reply.ok()) << cmd;
        EXPECT_EQ(reply.error(), "command " + cmd + " is not allowed for this window");
    }
    for (const std::string cmd : {"shell_open", "", "UPDATE_TRAY_TIMER"}) {
        const auto reply = call(cmd, "{}");
        ASSERT_FALSE(reply.ok()) << cmd;
        EXPECT_EQ(reply.error(), "unknown command " + cmd);
    }
}

// Calls with {} and with null are both accepted by commands that take no arguments. The name and
// version are spelled out here, so they must change together with the application's constants.
TEST_F(CommandDispatcherTest, AnswersTheReadingCommands) {
    EXPECT_EQ(json::serialize(call("app_get_name", "{}").value()), R"("Tarnel")");
    EXPECT_EQ(json::serialize(call("app_get_version", "null").value()), R"("0.1.0")");
    EXPECT_EQ(json::serialize(call("window_is_visible", "{}").value()), "true");
    EXPECT_EQ(json::serialize(call("window_inner_size", "{}").value()), R"({"width":1100,"height":800})");
}

// The fixture passes the link state by reference, so links that arrive after the dispatcher was
// built show up in the next call.
TEST_F(CommandDispatcherTest, CurrentDeepLinksAreNullUntilSomeArrive) {
    EXPECT_TRUE(call("deep_link_get_current", "{}").value().is_null());
    links.replace({"tarnel://folder/42/", "tarnel://note/7"});
    EXPECT_EQ(json::serialize(call("deep_link_get_current", "{}").value()),
              R"(["tarnel://folder/42/","tarnel://note/7"])");
}

TEST_F(CommandDispatcherTest, ListenersSubscribeAndUnsubscribe) {
    // The extra "target" member is not read and must not cause an error.
    const auto first =
        call("event_listen", R"({"event":"deep-link-new-url","target":{"kind":"Any"},"handler":4})");
    const auto second = call("event_listen", R"({"event":"deep-link-new-url","handler":9})");
    ASSERT_TRUE(first.ok() && second.ok());
    ASSERT_EQ(listeners.listeners_of("deep-link-new-url").size(), 2U);

    // The id comes from the first reply and is not written out, so the test does not rely on how
    // ids are numbered. It removes handler 4 and must leave handler 9.
    const auto gone =
        call("event_unlisten",
             "{\"event\":\"deep-link-new-url\",\"eventId\":" + json::serialize(first.value()) + "}");
    ASSERT_TRUE(gone.ok()) << gone.error();
    const auto left = listeners.listeners_of("deep-link-new-url");
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0].handler_id, 9);

    // Compares the whole script. The handler id 9 picks the callback, while the listener id
    // travels inside the message, and the members keep the order event, id, payload.
    EXPECT_EQ(event_delivery_script("deep-link-new-url", left[0], json::parse(R"(["tarnel://note/7"])")),
              "window.__TARNEL__ && window.__TARNEL__._dispatch(9, "
              "{\"event\":\"deep-link-new-url\",\"id\":" +
                  std::to_string(left[0].id) + ",\"payload\":[\"tarnel://note/7\"]});");

    // The four faults are a missing event, an empty one, one with a blank in it and a negative
    // handler id.
    for (const std::string args : {R"({"handler":1})", R"({"event":"","handler":1})",
                                   R"({"event":"a b","handler":1})", R"({"event":"x","handler":-1})"}) {
        const auto reply = call("event_listen", args);
        ASSERT_FALSE(reply.ok()) << args;
        EXPECT_NE(reply.error().find("event_listen"), std::string::npos) << reply.error();
    }
}

// The second call leaves out the payload, which must reach the host as null and not as an error.
TEST_F(CommandDispatcherTest, PageEventsAreHandedToTheHost) {
    ASSERT_TRUE(call("event_emit", R"({"event":"ping","payload":{"n":1}})").ok());
    ASSERT_TRUE(call("event_emit", R"({"event":"ping"})").ok());
    EXPECT_EQ(host.events,
              (std::vector<std::pair<std::string, std::string>>{{"ping", R"({"n":1})"}, {"ping", "null"}}));
}

// Goes through the whole path from bridge message to tray title. The "id" is not needed to run the
// command.
TEST_F(CommandDispatcherTest, BridgeMessagesCarryTheCommandAndItsArguments) {
    const auto reply = dispatcher.handle_message(json::parse(
        R"({"id":1,"cmd":"update_tray_timer","args":{"label":"x","timeString":"y","activeCount":1}})"));
    ASSERT_TRUE(reply.ok()) << reply.error();
    EXPECT_EQ(host.titles.back(), "   x (y)");
    // No command, a command that is not a string, and a message that is not an object: each must
    // give an error.
    for (const std::string message : {R"({"id":2})", R"({"cmd":7})", R"("update_tray_timer")"}) {
        const auto bad = dispatcher.handle_message(json::parse(message));
        ASSERT_FALSE(bad.ok()) << message;
    }
}

}  // namespace
}  // namespace tarnel
