/*
 * Builds the HTTP response that delivers a stored document. The stored MIME type is first
 * normalised by lower_base_type, and the small predicates rely on that lower-case form without
 * parameters. From them document_response decides between inline and attachment, picks the content
 * type to send and sets headers that limit what a browser may do with the content. The filename
 * passes through content_disposition, which writes it in an ASCII and an encoded form.
 */
#include "handlers/document_response.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarnel::handlers {
namespace {

// Reduces " Text/HTML; charset=utf-8" to "text/html". A missing type becomes an empty string,
// which is_token_type later rejects.
std::string lower_base_type(const std::optional<std::string>& mime_type) {
    std::string type = mime_type.value_or("");
    type = type.substr(0, type.find(';'));
    // The lambda takes unsigned char because std::isspace is undefined for negative values, which
    // bytes from 0x80 up would be where char is signed.
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

// Decides whether a stored type may be copied into a header. It needs text on both sides of the
// slash, and the character set keeps out line breaks, quotes and separators.
bool is_token_type(std::string_view type) {
    auto slash = type.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == type.size() || type.size() > 127) return false;
    return std::all_of(type.begin(), type.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '-' || c == '+' || c == '.' || c == '_';
    });
}

bool is_plain_image(std::string_view type) {
    static constexpr std::array k_images{"image/png", "image/jpeg", "image/gif", "image/webp", "image/bmp", "image/avif"};
    return std::find(k_images.begin(), k_images.end(), type) != k_images.end();
}

bool is_text(std::string_view type) {
    return type.starts_with("text/") || type == "application/json" || type == "application/javascript";
}

// Types a browser would run or lay out as a page.
bool is_active(std::string_view type) {
    // The substring and suffix tests also catch variants such as "application/x-javascript" and
    // "application/atom+xml". This has to outrank is_text, which "text/html" would satisfy too.
    return type == "text/html" || type == "application/xhtml+xml" || type == "image/svg+xml" || type == "text/xml" ||
           type == "application/xml" || type.find("javascript") != std::string_view::npos ||
           type.find("ecmascript") != std::string_view::npos || type.ends_with("+xml");
}

// Bytes that may stand unescaped in filename*. The percent sign must stay out, or a file named
// "%41" would be decoded as "A".
bool is_attr_char(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string content_disposition(std::string_view disposition, std::string_view filename) {
    std::string fallback, encoded;
    static constexpr char k_hex[] = "0123456789ABCDEF";
    // Works byte by byte. For né"1.pdf in UTF-8, é is two bytes, so fallback becomes n___1.pdf and
    // encoded becomes n%C3%A9%221.pdf.
    for (unsigned char c : filename) {
        bool printable_ascii = c >= 0x20 && c < 0x7f;
        // Quotes and backslashes could end or alter the quoted string, and control bytes could
        // break the header line, so they turn into underscores.
        fallback.push_back(printable_ascii && c != '"' && c != '\\' ? static_cast<char>(c) : '_');
        if (is_attr_char(c)) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(k_hex[c >> 4]);
            encoded.push_back(k_hex[c & 0x0f]);
        }
    }
    // An empty filename yields "download", and the encoded part is then left out.
    if (fallback.empty()) fallback = "download";
    std::string out(disposition);
    out += "; filename=\"" + fallback + "\"";
    if (!encoded.empty()) out += "; filename*=UTF-8''" + encoded;
    return out;
}

bool wants_preview(const http::Request& request) {
    auto preview = request.query_param("preview");
    return preview && (*preview == "1" || *preview == "true");
}

http::Response document_response(blobs::BlobContent content, const std::optional<std::string>& filename,
                                  const std::optional<std::string>& mime_type, bool preview) {
    auto type = lower_base_type(mime_type);
    bool shown_inline =
        preview && !is_active(type) && (is_plain_image(type) || type == "application/pdf" || is_text(type));
    std::string content_type;
    // Inline text is sent as text/plain, so CSS or JSON shows as source. Without a preview,
    // "text/csv" reaches the last branch and keeps its type.
    if (shown_inline && is_text(type)) {
        content_type = "text/plain; charset=utf-8";
    } else if (!is_token_type(type) || is_active(type)) {
        content_type = "application/octet-stream";
    } else {
        content_type = type;
    }
    http::Response r;
    r.status = 200;
    // Bytes held in memory take precedence; otherwise the response points at the file on disk.
    if (content.bytes) {
        r.shared_body = std::move(content.bytes);
    } else {
        r.body_file = std::move(content.path);
    }
    // The nosniff header keeps the browser to the content type chosen above; without it, content
    // could be guessed to be something else.
    r.header("content-type", content_type)
        .header("content-disposition",
                content_disposition(shown_inline ? "inline" : "attachment", filename.value_or("download")))
        .header("x-content-type-options", "nosniff")
        // Chromium's PDF viewer refuses to load in a sandboxed document; a PDF runs no script of
        // this origin, so it keeps a strict policy without the sandbox.
        .header("content-security-policy", type == "application/pdf" && shown_inline
                                               ? "default-src 'none'; object-src 'self'"
                                               : "sandbox; default-src 'none'; img-src 'self' data:; "
                                                 "style-src 'unsafe-inline'")
        .header("referrer-policy", "no-referrer")
        .header("cache-control", "private, no-cache");
    return r;
}

}  // namespace tarnel::handlers
