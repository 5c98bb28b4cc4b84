#include "blobs/blob_store.hpp"

#include <fstream>
#include <iterator>

#include "crypto/crypto.hpp"

namespace tarnel::blobs {

bool BlobStore::valid_name(std::string_view name) {
    if (name.size() < 32 || name.size() > 64) return false;
    for (char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::optional<std::string> read_all(BlobStore& store, const std::string& name) {
    auto content = store.open(name);
    if (!content) return std::nullopt;
    if (content->bytes) return *content->bytes;
    std::ifstream in(content->path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string BlobStore::put(std::string_view bytes) {
    auto name = crypto::random_token(16);
    put_as(name, bytes);
    return name;
}

}  // namespace tarnel::blobs
