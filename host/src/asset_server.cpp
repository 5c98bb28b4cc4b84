/*
 * Turns a request URL into a table key and returns the decompressed file with its content type.
 * The URL loses its query, fragment and origin, is percent-decoded into valid UTF-8, and is then
 * tried under several keys that end with the entry page. The index is built once in the
 * constructor and only read afterwards.
 */
#include "asset_server.hpp"

#include <array>
#include <optional>

#include "brotli_codec.hpp"
#include "content_type.hpp"

namespace tarnel {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence at the start of text, or 0 when it is not valid.
size_t utf8_sequence_length(std::string_view text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // checks.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unconditionally, so text must not be empty.
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char min_second = 0x80;
    unsigned char max_second = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms. The narrowed second-byte ranges below likewise
    // exclude overlong forms after E0 and F0, and values above U+10FFFF after F4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) min_second = 0xA0;
        if (lead == 0xED) max_second = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) min_second = 0x90;
        if (lead == 0xF4) max_second = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < min_second || byte(1) > max_second) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

// The origin is cut off by length without being compared, so the URL must belong to it. The result
// points into url.
std::string_view request_path(std::string_view url, std::string_view origin) {
    url = url.substr(0, url.find_first_of("?#"));
    if (url.size() > origin.size()) return url.substr(origin.size());
    return {};
}

// Works in two passes because one character may span several escapes: "%C3%A8" must become two
// bytes before it can be checked as one letter. Malformed escapes such as "%zz" stay as written.
std::string percent_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    std::string out;
    out.reserve(bytes.size());
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const size_t length = utf8_sequence_length(rest);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Skipping a single byte lets decoding resume at the next valid character: "%C3x"
            // gives U+FFFD followed by "x".
            rest.remove_prefix(1);
        } else {
            out.append(rest.substr(0, length));
            rest.remove_prefix(length);
        }
    }
    return out;
}

std::string lookup_path(std::string_view path) {
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    std::string decoded = percent_decode(path);
    if (decoded.empty()) return "index.html";
    if (decoded.front() == '/') decoded.erase(0, 1);
    return decoded;
}

// The map holds views and pointers into the table, so the table's records must outlive the server.
// For a repeated key the first record wins.
AssetServer::AssetServer(AssetTable table, std::string origin) : m_origin(std::move(origin)) {
    for (const Asset& asset : table) m_by_key.emplace(asset.key, &asset);
}

const Asset* AssetServer::find(const std::string& key) const {
    const auto it = m_by_key.find(key);
    return it == m_by_key.end() ? nullptr : it->second;
}

Result<ServedAsset> AssetServer::serve(std::string_view url) const {
    const std::string path = lookup_path(request_path(url, m_origin));
    // The request "/docs" tries "/docs", "/docs.html", "/docs/index.html" and then "/index.html".
    const std::array<std::string, 4> candidates = {"/" + path, "/" + path + ".html",
                                                   "/" + path + "/index.html", "/index.html"};
    for (const auto& key : candidates) {
        const Asset* asset = find(key);
        if (asset == nullptr) continue;
        std::optional<std::string> body = brotli_decompress(asset->compressed);
        // A damaged record ends the search instead of falling back to the next candidate.
        if (!body) return Error{"asset " + key + " is damaged and cannot be decompressed"};
        std::string type(asset_content_type(path, *body));
        return ServedAsset{key, std::move(type), std::move(*body)};
    }
    return Error{"asset not found: " + path};
}

}  // namespace tarnel
