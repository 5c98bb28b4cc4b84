#pragma once
// Documents as files: <dir>/<name>. A document is written to a temporary file, flushed to disk
// and renamed into place. Several servers may share the directory (a shared mount).

#include <filesystem>

#include "blobs/blob_store.hpp"

namespace tarnel::blobs {

class DirectoryBlobStore final : public BlobStore {
public:
    // The directory is created on the first upload.
    explicit DirectoryBlobStore(std::filesystem::path dir);

    void put_as(const std::string& name, std::string_view bytes) override;
    std::optional<BlobContent> open(const std::string& name) override;
    void remove(const std::string& name) noexcept override;
    int remove_unlisted(const std::unordered_set<std::string>& listed) noexcept override;

    const std::filesystem::path& dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
};

}  // namespace tarnel::blobs
