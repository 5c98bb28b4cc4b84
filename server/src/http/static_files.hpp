#pragma once
// The built client, served under /app/ from memory: a path that names a file answers it, a
// missing asset under /app/assets/ answers 404, and any other path answers the entry page so that
// deep routes load the client (history fallback). Precompressed copies the build wrote beside a
// file (`name.br`, `name.gz`) are answered to clients that accept them; every file carries an
// ETag and its modification time, and a request that names the copy it holds gets a 304.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "http/compression.hpp"
#include "http/message.hpp"

namespace tarnel::http {

std::string content_type_for(std::string_view file_name);

class StaticFiles {
public:
    // Reads every file under `root`. A missing directory gives an empty set that answers 404s.
    explicit StaticFiles(const std::filesystem::path& root);

    // `request` is a GET or HEAD of a path outside /api/.
    Response serve(const Request& request) const;
    std::size_t size() const { return m_files.size(); }

private:
    struct Copy {
        std::shared_ptr<const std::string> content;  // null when the build wrote none
        std::string etag;
    };
    struct File {
        std::array<Copy, 3> copies;  // by Encoding: identity, gzip, br
        std::string content_type;
        std::string last_modified;
        // A browser may show it as a page of its own (HTML, SVG): it carries the page policy.
        bool document = false;
    };
    Response answer(const Request& request, const std::string& name, const File& file) const;

    std::map<std::string, File> m_files;  // relative path with '/' → file
};

}  // namespace tarnel::http
