#pragma once
// Documents kept in PostgreSQL as numbered chunks (table document_chunks). The bytes travel in
// libpq's binary format, a chunk at a time, so a document is never held twice in memory.

#include <soci/soci.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::store::document_chunks {

constexpr std::size_t k_chunk_bytes = 512 * 1024;

struct Extent {
    long long bytes = 0;
    long long chunks = 0;
};

// Writes the document as chunks under `name`, replacing what was stored under it. Run inside a
// transaction so that the document appears whole or not at all.
void write(soci::session& sql, const std::string& name, std::string_view bytes);
// Size and chunk count; nullopt when nothing is stored under the name.
std::optional<Extent> extent(soci::session& sql, const std::string& name);
// Hands the chunks to `sink` in order, one at a time; answers how many bytes were read.
std::int64_t read(soci::session& sql, const std::string& name, const std::function<void(std::string_view)>& sink);
void remove(soci::session& sql, const std::string& name);

// Every name something is stored under.
std::vector<std::string> names(soci::session& sql);

}  // namespace tarnel::store::document_chunks
