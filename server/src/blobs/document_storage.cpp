/*
 * Chooses where documents live and moves them between the two storages. documents_in resolves the
 * setting against the database dialect, and open_blob_store builds the store for that choice.
 * move_documents copies first and deletes afterwards, so an exception during copying leaves every
 * source document in place.
 */
#include "blobs/document_storage.hpp"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "blobs/database_blob_store.hpp"
#include "blobs/directory_blob_store.hpp"
#include "store/document_repo.hpp"

namespace tarnel::blobs {

DocumentsIn documents_in(const std::string& setting, store::Dialect dialect) {
    bool postgres = dialect == store::Dialect::postgresql;
    if (setting.empty()) return postgres ? DocumentsIn::database : DocumentsIn::directory;
    if (setting == "directory") return DocumentsIn::directory;
    if (setting == "database") {
        if (!postgres) throw std::invalid_argument("documents can be kept in the database only with PostgreSQL");
        return DocumentsIn::database;
    }
    throw std::invalid_argument("--documents must be \"database\" or \"directory\", not \"" + setting + "\"");
}

std::filesystem::path documents_dir(const std::filesystem::path& data_dir) { return data_dir / "blobs"; }

std::unique_ptr<BlobStore> open_blob_store(DocumentsIn where, store::Database& db,
                                           const std::filesystem::path& data_dir) {
    if (where == DocumentsIn::database) return std::make_unique<DatabaseBlobStore>(db);
    return std::make_unique<DirectoryBlobStore>(documents_dir(data_dir));
}

MoveReport move_documents(store::Database& db, BlobStore& from, BlobStore& to) {
    auto names = db.read([](soci::session& sql) { return store::documents::stored_names(sql); });
    MoveReport report;
    std::vector<std::string> copied;
    for (const auto& name : names) {
        // A name already in the target, for example after an interrupted run, is not copied again
        // but still joins `copied`, so its source is removed at the end.
        if (to.open(name)) {
            ++report.already_there;
            copied.push_back(name);
            continue;
        }
        auto bytes = read_all(from, name);
        if (!bytes) {
            spdlog::warn("move-documents: document {} is in neither storage", name);
            ++report.missing;
            continue;
        }
        to.put_as(name, *bytes);
        copied.push_back(name);
        ++report.moved;
    }
    // With three names, one already in the target, one in neither storage and one copied, each
    // counter is 1 and two sources are removed.
    for (const auto& name : copied) from.remove(name);
    return report;
}

}  // namespace tarnel::blobs
