#pragma once
// A plain tar archive (POSIX ustar) of regular files, written and read a block at a time, so
// that `tar -tvf` can look into a backup too.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace tarnel::app {

class ArchiveWriter {
public:
    // Writes to `path`; the archive is only complete after finish().
    explicit ArchiveWriter(const std::filesystem::path& path);
    // Adds the file at `source` under the archive name `name` (at most 100 bytes).
    void add_file(const std::string& name, const std::filesystem::path& source);
    void add_text(const std::string& name, const std::string& text);
    // Writes the end marker and flushes the archive to disk.
    void finish();

private:
    void header(const std::string& name, std::uint64_t size);
    void pad(std::uint64_t size);

    std::filesystem::path m_path;
    std::ofstream m_out;
};

// Reads every entry in order; `accept(name, size)` answers where to write the entry's bytes
// (an empty path skips it). Throws std::runtime_error on a damaged or truncated archive.
void read_archive(const std::filesystem::path& path,
                  const std::function<std::filesystem::path(const std::string& name, std::uint64_t size)>& accept);

}  // namespace tarnel::app
