#pragma once
// Documents in the PostgreSQL database, so that every server on it sees every document without
// a shared disk. Each is written in one transaction (whole or not at all) and read back a chunk
// at a time into one buffer.

#include "blobs/blob_store.hpp"
#include "store/database.hpp"

namespace tarnel::blobs {

class DatabaseBlobStore final : public BlobStore {
public:
    explicit DatabaseBlobStore(store::Database& db);

    void put_as(const std::string& name, std::string_view bytes) override;
    std::optional<BlobContent> open(const std::string& name) override;
    void remove(const std::string& name) noexcept override;
    int remove_unlisted(const std::unordered_set<std::string>& listed) noexcept override;

private:
    store::Database& m_db;
};

}  // namespace tarnel::blobs
