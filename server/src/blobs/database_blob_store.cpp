#include "blobs/database_blob_store.hpp"

#include <spdlog/spdlog.h>

#include "core/app_error.hpp"
#include "store/document_chunk_repo.hpp"

namespace tarnel::blobs {

DatabaseBlobStore::DatabaseBlobStore(store::Database& db) : m_db(db) {}

void DatabaseBlobStore::put_as(const std::string& name, std::string_view bytes) {
    if (!valid_name(name)) fail(ErrorKind::internal, "documents.storage_failed");
    try {
        m_db.transaction([&](soci::session& sql) { store::document_chunks::write(sql, name, bytes); });
    } catch (const AppError&) {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("document storage: cannot store {}: {}", name, e.what());
        fail(ErrorKind::internal, "documents.storage_failed");
    }
}

std::optional<BlobContent> DatabaseBlobStore::open(const std::string& name) {
    if (!valid_name(name)) return std::nullopt;
    return m_db.read([&](soci::session& sql) -> std::optional<BlobContent> {
        auto extent = store::document_chunks::extent(sql, name);
        if (!extent) return std::nullopt;
        auto bytes = std::make_shared<std::string>();
        bytes->reserve(static_cast<std::size_t>(extent->bytes));
        auto read = store::document_chunks::read(sql, name, [&](std::string_view piece) { bytes->append(piece); });
        // Removed between the two reads (replaced or cleared meanwhile).
        if (read != extent->bytes) return std::nullopt;
        return BlobContent{{}, std::move(bytes)};
    });
}

void DatabaseBlobStore::remove(const std::string& name) noexcept {
    if (!valid_name(name)) return;
    try {
        m_db.transaction([&](soci::session& sql) { store::document_chunks::remove(sql, name); });
    } catch (const std::exception& e) {
        spdlog::warn("document storage: cannot remove {}: {}", name, e.what());
    }
}

int DatabaseBlobStore::remove_unlisted(const std::unordered_set<std::string>& listed) noexcept {
    try {
        return m_db.transaction([&](soci::session& sql) {
            int removed = 0;
            for (const auto& name : store::document_chunks::names(sql)) {
                if (listed.count(name)) continue;
                store::document_chunks::remove(sql, name);
                ++removed;
            }
            return removed;
        });
    } catch (const std::exception& e) {
        spdlog::warn("document storage: cannot remove documents without a record: {}", e.what());
        return 0;
    }
}

}  // namespace tarnel::blobs
