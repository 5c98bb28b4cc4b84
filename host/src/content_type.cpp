/*
 * Picks the content type of an asset from its name, its leading bytes or both. asset_content_type
 * settles ".svg" by name, then tries the byte signatures and the markup test, and falls back to
 * the extension when these find nothing. The extension lookup has an answer for every path, while
 * sniffing may return an empty view. The returned views point at string literals, so they stay
 * valid after the arguments are gone.
 */
#include "content_type.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace tarnel {
namespace {

// The cast keeps bytes above 0x7F from reaching tolower as negative values, for which it is
// undefined.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only the last path segment is searched, so "dir.d/file" has no extension. A leading dot counts:
// ".htaccess" gives "htaccess".
std::string_view extension_of(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

// substr stops at the end of the input, so bytes shorter than the signature compare unequal and
// nothing is read past them.
bool starts_with_bytes(std::string_view bytes, std::string_view signature) {
    return bytes.substr(0, signature.size()) == signature;
}

// HTML is recognised by a leading tag (after blanks and a byte-order mark) that ends in a blank or ">".
bool looks_like_html(std::string_view bytes) {
    // The mark can only stand at the very start, so it goes before the blanks are skipped.
    if (starts_with_bytes(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    while (!bytes.empty() && (bytes.front() == ' ' || bytes.front() == '\t' || bytes.front() == '\n' ||
                              bytes.front() == '\r' || bytes.front() == '\f')) {
        bytes.remove_prefix(1);
    }
    static constexpr std::array<std::string_view, 19> tags = {
        "<!doctype html", "<html",  "<head", "<script", "<iframe", "<h1", "<div", "<font", "<table", "<a",
        "<style",         "<title", "<b",    "<body",   "<br",     "<p",  "<!--", "<meta", "<link"};
    // The longest tag, "<!doctype html", has 14 characters, so 16 are enough to hold it and the
    // character after it.
    const std::string head = lower(bytes.substr(0, 16));
    for (const auto tag : tags) {
        // The head must be longer than the tag, or there would be no next character to look at; a
        // bare "<html" is not recognised.
        if (head.size() > tag.size() && head.compare(0, tag.size(), tag) == 0) {
            const char next = head[tag.size()];
            // "<abbr>" starts with "<a" but goes on with "b", so it is not taken for a link.
            // Comment text may follow "<!--" directly, so there any character but NUL will do.
            if (next == ' ' || next == '>' || next == '\t' || next == '\n' || next == '\r' ||
                (tag == "<!--" && next != '\0')) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string_view content_type_for_extension(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> types = {{
        {"js", "text/javascript"},
        {"mjs", "text/javascript"},
        {"css", "text/css"},
        {"less", "text/css"},
        {"sass", "text/css"},
        {"styl", "text/css"},
        {"html", "text/html"},
        {"json", "application/json"},
        {"jsonld", "application/ld+json"},
        {"ico", "image/vnd.microsoft.icon"},
        {"svg", "image/svg+xml"},
        {"mp4", "video/mp4"},
        {"rtf", "application/rtf"},
        {"txt", "text/plain"},
        {"csv", "text/csv"},
        {"bin", "application/octet-stream"},
    }};
    const std::string ext = lower(extension_of(path));
    for (const auto& [known, type] : types) {
        if (ext == known) return type;
    }
    return "text/html";
}

std::string_view sniff_content_type(std::string_view bytes) {
    // Signatures that contain zero bytes need an explicit length, since a view made from a plain
    // literal ends at the first zero.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> signatures = {{
        {"\x89PNG\r\n\x1A\n", "image/png"},
        {"\xFF\xD8\xFF", "image/jpeg"},
        {"GIF87a", "image/gif"},
        {"GIF89a", "image/gif"},
        {std::string_view("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
        {"%PDF-", "application/pdf"},
        {"wOF2", "font/woff2"},
        {"wOFF", "font/woff"},
        {std::string_view("\x00\x01\x00\x00\x00", 5), "font/ttf"},
        {"OTTO", "font/otf"},
        {"PK\x03\x04", "application/zip"},
    }};
    for (const auto& [signature, type] : signatures) {
        if (starts_with_bytes(bytes, signature)) return type;
    }
    // The four bytes between "RIFF" and "WEBP" hold a size that differs from file to file, so they
    // are skipped.
    if (bytes.size() >= 12 && starts_with_bytes(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP")
        return "image/webp";
    if (looks_like_html(bytes)) return "text/html";
    return {};
}

std::string_view asset_content_type(std::string_view lookup_path, std::string_view served_bytes) {
    // An SVG that opens with a comment would be sniffed as HTML because of its "<!--", so the name
    // has to decide first.
    if (lower(extension_of(lookup_path)) == "svg") return content_type_for_extension(lookup_path);
    const auto sniffed = sniff_content_type(served_bytes);
    if (sniffed.empty() || sniffed == "text/plain") return content_type_for_extension(lookup_path);
    return sniffed;
}

}  // namespace tarnel
