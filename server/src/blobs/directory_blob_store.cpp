/*
 * Keeps each document as one file in a directory, and refuses names that fail valid_name before
 * using them in a path. put_as writes and syncs the bytes under a temporary name and then renames
 * the file, so open never finds a half-written document under its final name. Upload failures go
 * through storage_failed, which throws, while the two removal methods are noexcept and do not.
 */
#include "blobs/directory_blob_store.hpp"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/app_error.hpp"
#include "crypto/crypto.hpp"

namespace tarnel::blobs {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void storage_failed(const std::string& what) {
    // Copied first, because logging may overwrite errno before the checks below read it.
    int error = errno;
    spdlog::error("document storage: {}: {}", what, std::strerror(error));
    if (error == ENOSPC || error == EDQUOT) fail(ErrorKind::storage_full, "documents.storage_full");
    fail(ErrorKind::internal, "documents.storage_failed");
}

void write_all(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            storage_failed("write " + path);
        }
        // write may take only part of the buffer: if 4096 of 10000 bytes go out, the view shrinks
        // to the last 5904 and the loop goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void sync_directory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DirectoryBlobStore::DirectoryBlobStore(fs::path dir) : m_dir(std::move(dir)) {}

void DirectoryBlobStore::put_as(const std::string& name, std::string_view bytes) {
    if (!valid_name(name)) fail(ErrorKind::internal, "documents.storage_failed");
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    if (ec) storage_failed("create " + m_dir.string());
    auto final_path = m_dir / name;
    // The temporary file sits in the same directory because rename cannot cross file systems, and
    // the random token keeps two uploads of one name apart.
    auto temp_path = m_dir / (".upload-" + crypto::random_token(8) + "-" + name);
    int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
    if (fd < 0) storage_failed("create " + temp_path.string());
    try {
        write_all(fd, bytes, temp_path.string());
        if (::fsync(fd) != 0) storage_failed("fsync " + temp_path.string());
    } catch (...) {
        ::close(fd);
        ::unlink(temp_path.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temp_path.c_str(), final_path.c_str()) != 0) {
        ::unlink(temp_path.c_str());
        storage_failed("rename " + temp_path.string());
    }
    // The new name is an entry in the directory, which needs its own sync to survive a power loss.
    sync_directory(m_dir);
}

std::optional<BlobContent> DirectoryBlobStore::open(const std::string& name) {
    if (!valid_name(name)) return std::nullopt;
    auto path = m_dir / name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return BlobContent{path.string(), nullptr};
}

void DirectoryBlobStore::remove(const std::string& name) noexcept {
    if (!valid_name(name)) return;
    std::error_code ec;
    fs::remove(m_dir / name, ec);
    if (ec) spdlog::warn("document storage: cannot remove {}: {}", name, ec.message());
}

int DirectoryBlobStore::remove_unlisted(const std::unordered_set<std::string>& listed) noexcept {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(m_dir, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        // Names of neither form are left alone. The prefix matches what put_as leaves behind if
        // the process dies before the rename.
        bool ours = valid_name(name) || name.starts_with(".upload-");
        if (!ours || listed.count(name) || !it->is_regular_file(ec)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0) sync_directory(m_dir);
    return removed;
}

}  // namespace tarnel::blobs
