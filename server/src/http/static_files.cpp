/*
 * Loads a directory tree into memory in the constructor and then answers requests from that map
 * without going back to the disk. Loading takes two passes: the first reads bytes and times by
 * relative path, the second attaches the gzip and br siblings of a file to it as further copies
 * with tags of their own. serve turns a path into a map entry, falling back to an HTML page, and
 * answer picks the copy, sets the headers and decides between the bytes and a 304. Nothing changes
 * the map after construction, so a file changed on disk shows only in a new StaticFiles.
 */
#include "http/static_files.hpp"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "http/validators.hpp"

namespace tarnel::http {
namespace {

// The trailing slash is part of the prefix: "/app/" answers the entry page, "/app" gets a 404.
constexpr std::string_view k_base = "/app/";
constexpr std::string_view k_entry = "index.html";
// The codings' numeric values also index File::copies; identity is left out because slot 0 holds
// the file itself.
constexpr std::array k_compressed{Encoding::gzip, Encoding::br};

struct TypeByExtension {
    std::string_view extension;
    std::string_view type;
};

// Matched as case-sensitive suffixes, dot included, so "a.mjs" does not fall under ".js".
constexpr std::array k_types{
    TypeByExtension{".html", "text/html; charset=utf-8"},
    TypeByExtension{".js", "text/javascript; charset=utf-8"},
    TypeByExtension{".mjs", "text/javascript; charset=utf-8"},
    TypeByExtension{".css", "text/css; charset=utf-8"},
    TypeByExtension{".json", "application/json"},
    TypeByExtension{".map", "application/json"},
    TypeByExtension{".svg", "image/svg+xml"},
    TypeByExtension{".png", "image/png"},
    TypeByExtension{".jpg", "image/jpeg"},
    TypeByExtension{".jpeg", "image/jpeg"},
    TypeByExtension{".gif", "image/gif"},
    TypeByExtension{".webp", "image/webp"},
    TypeByExtension{".ico", "image/x-icon"},
    TypeByExtension{".woff2", "font/woff2"},
    TypeByExtension{".woff", "font/woff"},
    TypeByExtension{".ttf", "font/ttf"},
    TypeByExtension{".txt", "text/plain; charset=utf-8"},
    TypeByExtension{".wasm", "application/wasm"},
};

// Names under this prefix are cached as immutable, so changed content there needs a new name to
// reach browsers that hold the old one.
bool is_hashed_asset(std::string_view name) { return name.starts_with("assets/"); }

Response not_found() {
    Response r;
    r.status = 404;
    r.headers["content-type"] = "text/plain; charset=utf-8";
    r.body = "Not found\n";
    return r;
}

// Binary mode keeps the bytes exact; a file that cannot be opened yields an empty string.
std::string read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The file that a precompressed copy ("app.js.br") was made from, and the copy's coding.
std::optional<std::pair<std::string, Encoding>> original_of(std::string_view name) {
    for (auto encoding : k_compressed) {
        auto suffix = encoding_suffix(encoding);
        // The strict size check keeps a file named only ".br" from counting as a copy of a file
        // with an empty name.
        if (name.size() > suffix.size() && name.ends_with(suffix)) {
            return std::pair{std::string(name.substr(0, name.size() - suffix.size())), encoding};
        }
    }
    return std::nullopt;
}

}  // namespace

std::string content_type_for(std::string_view file_name) {
    for (const auto& t : k_types) {
        if (file_name.size() >= t.extension.size() &&
            file_name.substr(file_name.size() - t.extension.size()) == t.extension) {
            return std::string(t.type);
        }
    }
    return "application/octet-stream";
}

StaticFiles::StaticFiles(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        spdlog::warn("client directory {} not found: /app/ will answer 404", root.string());
        return;
    }
    std::map<std::string, std::string> contents;
    std::map<std::string, std::filesystem::file_time_type> times;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Forward slashes on every platform, so the keys compare directly with the rest of a URL
        // path.
        auto name = std::filesystem::relative(it->path(), root, ec).generic_string();
        contents[name] = read_whole(it->path());
        times[name] = it->last_write_time(ec);
    }
    for (auto& [name, content] : contents) {
        auto original = original_of(name);
        // The lookup relies on keys staying in the map even after their strings are moved out
        // below. A ".br" or ".gz" file without its original is served as a file of its own.
        if (original && contents.contains(original->first)) continue;  // a copy, attached below
        File file;
        file.content_type = content_type_for(name);
        file.document = file.content_type.starts_with("text/html") || file.content_type.starts_with("image/svg+xml");
        auto modified = std::chrono::file_clock::to_sys(times[name]);
        // HTTP dates carry whole seconds, so the fraction is dropped.
        file.last_modified = http_date(std::chrono::time_point_cast<std::chrono::seconds>(modified));
        auto plain_tag = content_etag(content);
        for (auto encoding : k_compressed) {
            auto copy = contents.find(name + std::string(encoding_suffix(encoding)));
            // A copy larger than the file would only cost bytes.
            if (copy == contents.end() || copy->second.size() >= content.size()) continue;
            auto tag = plain_tag;
            // Both insertions go before the closing quote, the second using the size after the
            // first: "abc" becomes "abc-" and then "abc-br". Each coding thus has its own tag,
            // since its bytes differ.
            tag.insert(tag.size() - 1, "-").insert(tag.size() - 1, encoding_name(encoding));
            file.copies[static_cast<std::size_t>(encoding)] = {
                std::make_shared<const std::string>(std::move(copy->second)), std::move(tag)};
        }
        // Must follow the loop, which still compares the copies with content.size() and starts
        // their tags from plain_tag.
        file.copies[0] = {std::make_shared<const std::string>(std::move(content)), std::move(plain_tag)};
        m_files.emplace(name, std::move(file));
    }
    if (!m_files.contains(std::string(k_entry))) {
        spdlog::warn("client directory {} has no {}", root.string(), k_entry);
    }
}

// The client's own files only: scripts and styles from here, no plugins, never inside another
// site's frame. Connections, images and media may go to another backend address (a user can
// point the client at one). Browsers apply it, and the frame refusal, to documents only, so
// scripts, styles, fonts and images go without them (about 350 bytes on each of the first
// page's two dozen files).
constexpr const char* k_client_policy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob: http: https:; "
    "font-src 'self' data:; connect-src 'self' http: https:; media-src 'self' blob: http: https:; "
    "object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'none'";

Response StaticFiles::answer(const Request& request, const std::string& name, const File& file) const {
    // Only codings with a stored copy are offered for the choice, since the result indexes copies
    // directly.
    auto encoding = preferred_encoding(request.header("accept-encoding"), file.copies[1].content != nullptr,
                                       file.copies[2].content != nullptr);
    const Copy* copy = &file.copies[static_cast<std::size_t>(encoding)];
    Response r;
    r.headers["content-type"] = file.content_type;
    r.headers["x-content-type-options"] = "nosniff";
    if (file.document) {
        r.headers["content-security-policy"] = k_client_policy;
        r.headers["x-frame-options"] = "DENY";
    }
    r.headers["cache-control"] = is_hashed_asset(name) ? "public, max-age=31536000, immutable" : "no-cache";
    r.headers["etag"] = copy->etag;
    r.headers["last-modified"] = file.last_modified;
    bool has_copies = file.copies[1].content || file.copies[2].content;
    // Sent with the uncompressed answer too, so that a shared cache does not hand one client's
    // coding to another.
    if (has_copies) r.headers["vary"] = "Accept-Encoding";
    if (encoding != Encoding::identity) r.headers["content-encoding"] = std::string(encoding_name(encoding));

    const auto* if_none_match = request.header("if-none-match");
    const auto* if_modified_since = request.header("if-modified-since");
    // A tag takes precedence and the date counts only without one. The date is compared as text,
    // so anything but the exact string sent earlier gets the full answer.
    bool unchanged = if_none_match ? etag_matches(*if_none_match, copy->etag)
                                   : if_modified_since && *if_modified_since == file.last_modified;
    if (unchanged) {
        r.status = 304;
        // A 304 has no body to describe; the tag, date and cache headers stay so the client can
        // refresh its stored copy.
        r.headers.erase("content-type");
        r.headers.erase("content-encoding");
        return r;
    }
    // Shares ownership of the stored bytes instead of copying them for each request.
    r.shared_body = copy->content;
    return r;
}

Response StaticFiles::serve(const Request& request) const {
    std::string_view path = request.path;
    if (!path.starts_with(k_base)) return not_found();
    std::string name(path.substr(k_base.size()));
    if (name.empty()) name = k_entry;
    if (auto it = m_files.find(name); it != m_files.end()) return answer(request, it->first, it->second);
    // Must come before the fallback: otherwise a request for a missing script would get an HTML
    // page.
    if (is_hashed_asset(name)) return not_found();
    // A page the client's router shows. Where the build has a page of its own for the path's
    // first segment ("share/{token}" → share.html), that page; otherwise the workspace's entry.
    auto entry = m_files.end();
    // Needs a slash: "share/x/y" looks for "share.html", while plain "share" goes straight to the
    // entry page.
    if (auto slash = name.find('/'); slash != std::string::npos) entry = m_files.find(name.substr(0, slash) + ".html");
    if (entry == m_files.end()) entry = m_files.find(std::string(k_entry));
    if (entry == m_files.end()) return not_found();
    return answer(request, entry->first, entry->second);
}

}  // namespace tarnel::http
