/*
 * Checks the small functions that work on request text: query decoding, redaction for logs,
 * language choice and the client address behind proxies. They are called directly with strings,
 * without a server or connection.
 */
#include "http/message.hpp"

#include <gtest/gtest.h>

#include "core/messages.hpp"

namespace tarnel::http {
namespace {

TEST(Message, DecodesQueries) {
    // The last value of a repeated name wins, a name without = gets an empty value, and an escape
    // that is not hexadecimal stays as written.
    auto q = parse_query("a=1&b=two+words&c=%C3%A8&d&=x&e=%zz&a=2");
    EXPECT_EQ(q["a"], "2");
    EXPECT_EQ(q["b"], "two words");
    EXPECT_EQ(q["c"], "\xC3\xA8");
    EXPECT_EQ(q["d"], "");
    EXPECT_EQ(q["e"], "%zz");
    // With false a plus stays a plus, where the query above turns it into a space. The lone % at
    // the end is kept.
    EXPECT_EQ(percent_decode("/app/a+b%2Fc%", false), "/app/a+b/c%");
}

TEST(Message, RedactsSecretsInLoggedTargets) {
    // Names are compared in decoded form but printed as sent: to%6Ben counts as token, while
    // tokens is another name and stays readable. In public share paths the segment after shares is
    // hidden too.
    const std::pair<const char*, const char*> cases[] = {
        {"/api/files/1/download?token=abc&preview=1", "/api/files/1/download?token=***&preview=1"},
        {"/x?preview=1&password=hunter2", "/x?preview=1&password=***"},
        {"/x?to%6Ben=abc", "/x?to%6Ben=***"},
        {"/x?tokens=abc", "/x?tokens=abc"},
        {"/x", "/x"},
        {"/api/public/shares/5f2c9a/files/3/download?preview=1", "/api/public/shares/***/files/3/download?preview=1"},
        {"/api/public/shares/5f2c9a", "/api/public/shares/***"},
        {"/api/public/shares/5f2c9a?password=x", "/api/public/shares/***?password=***"},
        {"/api/shares/12", "/api/shares/12"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(redact_target(in), out) << in;
}

TEST(Message, PicksTheLanguageFromAcceptLanguage) {
    // The first language listed decides here, whatever its case or leading space. A region may
    // follow after a hyphen, but itx is another tag and falls back to English.
    const std::pair<const char*, Lang> cases[] = {
        {"it", Lang::it},       {"it-IT,it;q=0.9", Lang::it}, {" IT", Lang::it},
        {"en", Lang::en},       {"en-US,it;q=0.5", Lang::en}, {"itx", Lang::en},
        {"", Lang::en},         {"fr", Lang::en},
    };
    for (const auto& [header, lang] : cases) EXPECT_EQ(lang_from_accept_language(header), lang) << header;
    EXPECT_EQ(translate("auth.suspended", Lang::it), "Questo account è sospeso");
    EXPECT_EQ(translate("literal text", Lang::it), "literal text");
}


TEST(Message, TakesTheClientAddressFromTrustedProxiesOnly) {
    const std::vector<std::string> proxies{"10.0.0.1", "10.0.0.2"};
    const std::string spoofed = "6.6.6.6, 203.0.113.7";
    const std::string chained = "6.6.6.6, 203.0.113.7, 10.0.0.2";
    const std::string blank = " , ";
    struct Case {
        const char* peer;
        // Null stands for a request without the header.
        const std::string* forwarded;
        const char* client;
    };
    const Case cases[] = {
        {"198.51.100.4", &spoofed, "198.51.100.4"},  // not a proxy: its header is its own claim
        {"10.0.0.1", nullptr, "10.0.0.1"},
        {"10.0.0.1", &spoofed, "203.0.113.7"},  // the proxy's entry, not the client's claims
        {"10.0.0.1", &chained, "203.0.113.7"},  // through two proxies
        {"10.0.0.1", &blank, "10.0.0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(client_address(c.peer, c.forwarded, proxies), c.client) << c.peer;
}

}  // namespace
}  // namespace tarnel::http
