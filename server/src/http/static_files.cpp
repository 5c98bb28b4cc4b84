#include "http/static_files.hpp"

#include <spdlog/spdlog.h>

#include <array>
#include <fstream>
#include <sstream>

namespace tarnel::http {
namespace {

constexpr std::string_view k_base = "/app/";
constexpr std::string_view k_entry = "index.html";

struct TypeByExtension {
    std::string_view extension;
    std::string_view type;
};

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

bool is_hashed_asset(std::string_view name) { return name.starts_with("assets/"); }

Response not_found() {
    Response r;
    r.status = 404;
    r.headers["content-type"] = "text/plain; charset=utf-8";
    r.body = "Not found\n";
    return r;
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
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        auto name = std::filesystem::relative(it->path(), root, ec).generic_string();
        m_files[name] = File{content.str(), content_type_for(name)};
    }
    if (!m_files.contains(std::string(k_entry))) {
        spdlog::warn("client directory {} has no {}", root.string(), k_entry);
    }
}

Response StaticFiles::answer(const std::string& name, const File& file) const {
    Response r;
    r.body = file.content;
    r.headers["content-type"] = file.content_type;
    r.headers["x-content-type-options"] = "nosniff";
    r.headers["cache-control"] = is_hashed_asset(name) ? "public, max-age=31536000, immutable" : "no-cache";
    return r;
}

Response StaticFiles::serve(std::string_view path) const {
    if (!path.starts_with(k_base)) return not_found();
    std::string name(path.substr(k_base.size()));
    if (name.empty()) name = k_entry;
    if (auto it = m_files.find(name); it != m_files.end()) return answer(it->first, it->second);
    if (is_hashed_asset(name)) return not_found();
    auto entry = m_files.find(std::string(k_entry));
    if (entry == m_files.end()) return not_found();
    return answer(entry->first, entry->second);
}

}  // namespace tarnel::http
