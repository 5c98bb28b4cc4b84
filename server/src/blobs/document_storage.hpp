#pragma once
// Which storage keeps a server's documents, and moving a data set's documents from one to the
// other (`tarnel-server move-documents`).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "blobs/blob_store.hpp"
#include "store/database.hpp"

namespace tarnel::blobs {

enum class DocumentsIn { database, directory };

// "database", "directory", or empty for the default: the database with PostgreSQL (every server
// sees every document), the data directory with SQLite. Throws std::invalid_argument on a value
// that cannot work (another word, or the database with SQLite).
DocumentsIn documents_in(const std::string& setting, store::Dialect dialect);

// The directory documents are kept in: <data_dir>/blobs.
std::filesystem::path documents_dir(const std::filesystem::path& data_dir);

std::unique_ptr<BlobStore> open_blob_store(DocumentsIn where, store::Database& db,
                                           const std::filesystem::path& data_dir);

struct MoveReport {
    int moved = 0;
    int already_there = 0;
    int missing = 0;  // referenced by a record, but in neither storage
};

// Copies every document a record points at into `to`, and only once all are there removes them
// from `from`. Safe to run again after an interruption. Servers should be stopped meanwhile.
MoveReport move_documents(store::Database& db, BlobStore& from, BlobStore& to);

}  // namespace tarnel::blobs
