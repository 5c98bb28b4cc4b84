/*
 * Tests the asset server against a small table of Brotli-compressed assets held in memory, and its
 * path and content type helpers on their own. The fixture compresses each asset into m_storage,
 * and server() builds a table from whatever is there at that moment, so a test can add or remove
 * records and ask for a new server. The helper tests need no table and run through lists of inputs
 * and expected outputs.
 */
#include "asset_server.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brotli_codec.hpp"
#include "content_type.hpp"

namespace tarnel {
namespace {

constexpr std::string_view origin = "tarnel-app://localhost";
constexpr std::string_view entry_page = "<!DOCTYPE html><html><body><div id=\"app\"></div></body></html>";

// Compresses in one call. size goes in as the room available and comes out as the bytes written,
// so the buffer is cut to it afterwards.
std::string compress(std::string_view text) {
    size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 16;
    std::string out(size, '\0');
    // EXPECT is used because the ASSERT macros return without a value and don't compile in a
    // function that returns one.
    EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                      reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                                      reinterpret_cast<std::uint8_t*>(out.data())));
    out.resize(size);
    return out;
}

// A small client build in the embedded layout: the client under "/app/", the entry page at "/index.html".
class AssetServerTest : public ::testing::Test {
  protected:
    void add(std::string key, std::string_view content) {
        m_storage.push_back({std::move(key), compress(content)});
    }
    // The table is rebuilt from m_storage on every call, so a change to the storage shows only in
    // a server made after it.
    AssetServer server() {
        m_table.clear();
        for (const auto& [key, bytes] : m_storage) m_table.push_back({key, bytes});
        return AssetServer(AssetTable(m_table), std::string(origin));
    }
    void SetUp() override {
        // This must stay the first record: the test of a missing entry page removes it by
        // position.
        add("/index.html", entry_page);
        // It has the same content as "/index.html", so only the key of a response tells which of
        // the two was served.
        add("/app/index.html", entry_page);
        add("/app/assets/index-CNXoHP1W.js", "import{a}from\"./core.js\";console.log(a)");
        add("/app/assets/index-C5gd1CGv.css", "body{margin:0}");
        // The explicit length keeps the zero bytes, which would otherwise end the string after
        // "wOF2".
        add("/app/assets/font.woff2", std::string("wOF2\0\1\0\0", 8));
        // The leading comment makes these bytes sniff as HTML, so the right type shows that the
        // name was asked first.
        add("/icons.svg", "<!-- sprite --><svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
        add("/notes.txt", "plain words");
        add("/about.html", "<html><p>about</p></html>");
        add("/docs/index.html", "<!doctype html><p>docs</p>");
        add("/caf\xC3\xA9.js", "let cafe = 1;");
        add("/.htaccess", "RewriteEngine On");
    }

    std::vector<std::pair<std::string, std::string>> m_storage;
    std::vector<Asset> m_table;
};

// One request with the key and content type it should be answered with.
struct ServeCase {
    std::string url;
    std::string key;
    std::string type;
};

// Covers the ways a URL leads to a record: an exact key, a key with ".html" or "/index.html"
// added, and the entry page when none of them fits. Queries and fragments play no part in the
// choice, even when they contain a path.
TEST_F(AssetServerTest, ServesEachRequestFromItsKeyOrTheEntryPage) {
    const std::string o(origin);
    const std::vector<ServeCase> cases = {
        {o, "/index.html", "text/html"},  // bare origin
        {o + "/", "/index.html", "text/html"},
        {o + "/index.html", "/index.html", "text/html"},
        {o + "/app/folder/42", "/index.html", "text/html"},  // client route: entry page, sniffed
        {o + "/app/folder/42/", "/index.html", "text/html"},
        {o + "/icons.svg", "/icons.svg", "image/svg+xml"},  // by extension, although the bytes look like HTML
        {o + "/app/assets/index-CNXoHP1W.js?v=2", "/app/assets/index-CNXoHP1W.js", "text/javascript"},
        {o + "/app/assets/index-CNXoHP1W.js#top", "/app/assets/index-CNXoHP1W.js", "text/javascript"},
        {o + "/app/assets/index-C5gd1CGv.css", "/app/assets/index-C5gd1CGv.css", "text/css"},
        {o + "/app/assets/font.woff2", "/app/assets/font.woff2", "font/woff2"},  // sniffed signature
        {o + "/?next=/app/", "/index.html", "text/html"},
        {o + "#/app/", "/index.html", "text/html"},
        {o + "/notes.txt", "/notes.txt", "text/plain"},  // sniffs nothing: extension
        {o + "/about", "/about.html", "text/html"},      // "+ .html"
        {o + "/docs", "/docs/index.html", "text/html"},  // "+ /index.html"
        {o + "/docs/", "/docs/index.html", "text/html"},
        {o + "/caf%C3%A9.js", "/caf\xC3\xA9.js", "text/javascript"},  // percent-decoded
        {o + "/.htaccess", "/.htaccess", "text/html"},                // unknown extension
        {o + "/App/index.html", "/index.html", "text/html"},          // keys are case-sensitive: fallback
    };
    const AssetServer assets = server();
    for (const auto& c : cases) {
        // Adds the URL to a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.url);
        const auto served = assets.serve(c.url);
        // Stops here on an error, because value() may be read only from a successful result.
        ASSERT_TRUE(served.ok()) << served.error();
        EXPECT_EQ(served.value().key, c.key);
        EXPECT_EQ(served.value().content_type, c.type);
    }
}

// The body must equal the text before compression, and a client route must bring the whole entry
// page.
TEST_F(AssetServerTest, ServesTheDecompressedBytes) {
    const auto served = server().serve(std::string(origin) + "/app/folder/7");
    ASSERT_TRUE(served.ok());
    EXPECT_EQ(served.value().body, entry_page);
}

TEST_F(AssetServerTest, FailsOnlyWhenTheEntryPageIsMissingOrARecordIsDamaged) {
    m_storage.erase(m_storage.begin());  // "/index.html"
    const AssetServer without_entry = server();
    // Only the fallback needs the entry page: "/about" still finds "/about.html" without it.
    EXPECT_TRUE(without_entry.serve(std::string(origin) + "/about").ok());
    const auto missing = without_entry.serve(std::string(origin) + "/app/folder/42");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("not found"), std::string::npos);

    // Pushed straight into the storage, past add(), so the bytes are not compressed and decoding
    // has to fail.
    m_storage.push_back({"/broken.js", "not brotli at all"});
    const auto damaged = server().serve(std::string(origin) + "/broken.js");
    ASSERT_FALSE(damaged.ok());
    // The error must name the damaged record.
    EXPECT_NE(damaged.error().find("/broken.js"), std::string::npos);
}

// With no records there is no entry page to fall back on, so even "/" is an error.
TEST(AssetServerTableTest, EmptyTableAnswersEveryRequestWithAnError) {
    const AssetServer assets(AssetTable{}, std::string(origin));
    EXPECT_FALSE(assets.serve(std::string(origin) + "/").ok());
}

// Escapes turn into bytes first and the result is then made valid UTF-8. "%FF" becomes one
// replacement character, while the encoded surrogate "%ED%A0%80" becomes three, one for each byte.
// A percent sign without two hex digits stays as it is.
TEST(PercentDecodeTest, DecodesEscapesAndReplacesInvalidUtf8) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a%20b", "a b"},
        {"%E2%82%AC", "\xE2\x82\xAC"},
        {"%e2%82%ac", "\xE2\x82\xAC"},
        {"%FF", "\xEF\xBF\xBD"},
        {"a%C3", "a\xEF\xBF\xBD"},                              // truncated sequence
        {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"%zz%4", "%zz%4"},                                     // not escapes: kept as written
        {"100%", "100%"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(percent_decode(in), out) << in;
}

// The lookup path has no slash at either end, and both "" and "/" stand for the entry page. "//"
// is different: it comes out empty. An escaped slash ends up as a real one.
TEST(LookupPathTest, NormalisesTheRequestPath) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "index.html"},   {"/", "index.html"}, {"/index.html", "index.html"},
        {"/app/x/", "app/x"}, {"/a%2Fb", "a/b"},   {"//", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(lookup_path(in), out) << in;
    // The path ends at the first "?" or "#". With a query right after the origin it is empty,
    // which lookup_path turns into "index.html".
    EXPECT_EQ(request_path("tarnel-app://localhost/a?b#c", origin), "/a");
    EXPECT_EQ(request_path("tarnel-app://localhost?b", origin), "");
}

// The last three cases fall to the default: an extension that is not in the table, no dot at all,
// and a dot in a directory name only.
TEST(ContentTypeTest, TypesByExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.js", "text/javascript"},
        {"a.mjs", "text/javascript"},
        {"a.css", "text/css"},
        {"a.less", "text/css"},
        {"a.sass", "text/css"},
        {"a.styl", "text/css"},
        {"a.html", "text/html"},
        {"a.json", "application/json"},
        {"a.jsonld", "application/ld+json"},
        {"a.ico", "image/vnd.microsoft.icon"},
        {"a.svg", "image/svg+xml"},
        {"a.mp4", "video/mp4"},
        {"a.rtf", "application/rtf"},
        {"a.txt", "text/plain"},
        {"a.csv", "text/csv"},
        {"a.bin", "application/octet-stream"},
        {"a.woff2", "text/html"},
        {"app/folder/42", "text/html"},
        {"dir.d/file", "text/html"},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for_extension(path), type) << path;
}

// "<svg" is not among the known tags and "<abbr>" only shares its start with "<a", so both give an
// empty type. Blanks or a byte-order mark before the markup don't hide it.
TEST(ContentTypeTest, SniffsSignaturesAndLeadingMarkup) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\x89PNG\r\n\x1A\n....", "image/png"},
        {"  \n<!DOCTYPE html>", "text/html"},
        {"\xEF\xBB\xBF<html lang=\"en\">", "text/html"},
        {"<HEAD>", "text/html"},
        {"<svg xmlns=\"x\">", ""},
        {"<abbr>", ""},
        {"console.log(1)", ""},
        {"wOF2rest", "font/woff2"},
    };
    for (const auto& [bytes, type] : cases) EXPECT_EQ(sniff_content_type(bytes), type) << bytes;
    // Sniffed HTML under a script name is still served as HTML; a script's bytes fall to the extension.
    EXPECT_EQ(asset_content_type("app/x.js", "<!doctype html>"), "text/html");
    // The script's bytes carry no signature, so its name decides.
    EXPECT_EQ(asset_content_type("app/x.js", "let a"), "text/javascript");
}

}  // namespace
}  // namespace tarnel
