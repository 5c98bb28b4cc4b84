#pragma once
// Uploaded documents on disk: <data-dir>/blobs/<random name>. A document is written to a
// temporary file, flushed to disk and renamed into place, so a stored name always points at a
// complete document. Names are ours (random hex), never a visitor's file name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tarnel::blobs {

class BlobStore {
public:
    // Documents go to <data_dir>/blobs, created on the first upload.
    explicit BlobStore(const std::filesystem::path& data_dir);

    // Stores the bytes under a fresh name and returns it; throws AppError (internal) on I/O failure.
    std::string put(std::string_view bytes);
    // Where the document lies; nullopt when the name is not one of ours or the file is missing.
    std::optional<std::filesystem::path> path_of(const std::string& name) const;
    // Best effort: a document that cannot be removed is logged and left behind.
    void remove(const std::string& name) noexcept;
    // Removes the stored documents (and unfinished uploads) whose names are not `listed`: left by
    // a crash between writing the document and committing its record. Only while nothing else
    // writes. Answers how many were removed.
    int remove_unlisted(const std::unordered_set<std::string>& listed) noexcept;

    static bool valid_name(std::string_view name);

private:
    std::filesystem::path m_dir;
};

}  // namespace tarnel::blobs
