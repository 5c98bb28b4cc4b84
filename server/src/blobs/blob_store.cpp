#include "blobs/blob_store.hpp"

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

BlobStore::BlobStore(const fs::path& data_dir) : m_dir(data_dir / "blobs") {}

bool BlobStore::valid_name(std::string_view name) {
    if (name.size() < 32 || name.size() > 64) return false;
    for (char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string BlobStore::put(std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    if (ec) storage_failed("create " + m_dir.string());
    auto name = crypto::random_token(16);
    auto final_path = m_dir / name;
    auto temp_path = m_dir / (".upload-" + name);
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
    sync_directory(m_dir);
    return name;
}

std::optional<fs::path> BlobStore::path_of(const std::string& name) const {
    if (!valid_name(name)) return std::nullopt;
    auto path = m_dir / name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

int BlobStore::remove_unlisted(const std::unordered_set<std::string>& listed) noexcept {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(m_dir, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        bool ours = valid_name(name) || (name.starts_with(".upload-") && valid_name(name.substr(8)));
        if (!ours || listed.count(name) || !it->is_regular_file(ec)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0) sync_directory(m_dir);
    return removed;
}

void BlobStore::remove(const std::string& name) noexcept {
    if (!valid_name(name)) return;
    std::error_code ec;
    fs::remove(m_dir / name, ec);
    if (ec) spdlog::warn("document storage: cannot remove {}: {}", name, ec.message());
}

}  // namespace tarnel::blobs
