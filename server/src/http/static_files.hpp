#pragma once
// The built client, served under /app/ from memory: a path that names a file answers it, a
// missing asset under /app/assets/ answers 404, and any other path answers the entry page so that
// deep routes load the client (history fallback).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "http/message.hpp"

namespace tarnel::http {

std::string content_type_for(std::string_view file_name);

class StaticFiles {
public:
    // Reads every file under `root`. A missing directory gives an empty set that answers 404s.
    explicit StaticFiles(const std::filesystem::path& root);

    Response serve(std::string_view path) const;
    std::size_t size() const { return m_files.size(); }

private:
    struct File {
        std::string content;
        std::string content_type;
    };
    Response answer(const std::string& name, const File& file) const;

    std::map<std::string, File> m_files;  // relative path with '/' → file
};

}  // namespace tarnel::http
