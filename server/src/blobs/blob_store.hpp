#pragma once
// Where uploaded documents are kept: a directory (one file per document) or the PostgreSQL
// database (a table of chunks), chosen at start-up. A document is stored whole under a fresh
// name before any record points at it, and removed only after no record does, so a stored name
// always means a complete document. Names are ours (random hex), never a visitor's file name.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tarnel::blobs {

// A stored document, ready to be sent: a file on disk, or its bytes read into memory once.
struct BlobContent {
    std::string path;
    std::shared_ptr<const std::string> bytes;
};

class BlobStore {
public:
    virtual ~BlobStore() = default;

    // Stores the bytes under a fresh name and returns it; throws AppError (internal) on failure.
    std::string put(std::string_view bytes);
    // Stores the bytes under the given name (moving documents between storages); replaces a
    // partial copy, never leaves one.
    virtual void put_as(const std::string& name, std::string_view bytes) = 0;
    // The document; nullopt when the name is not one of ours or nothing is stored under it.
    virtual std::optional<BlobContent> open(const std::string& name) = 0;
    // Best effort: a document that cannot be removed is logged and left behind.
    virtual void remove(const std::string& name) noexcept = 0;
    // Removes the stored documents (and unfinished uploads) whose names are not `listed`: left by
    // a crash between writing the document and committing its record. Only while nothing else
    // writes. Answers how many were removed.
    virtual int remove_unlisted(const std::unordered_set<std::string>& listed) noexcept = 0;

    static bool valid_name(std::string_view name);
};

// The document's bytes, whichever way it is kept (for copying between storages).
std::optional<std::string> read_all(BlobStore& store, const std::string& name);

}  // namespace tarnel::blobs
