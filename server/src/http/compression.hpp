#pragma once
// Content codings: which one a client accepts best, and compressing a body with it. Answers
// are compressed on the workers only; static files come precompressed from the client build.

#include <string>
#include <string_view>

#include "http/message.hpp"

namespace tarnel::http {

enum class Encoding { identity, gzip, br };

// The `Content-Encoding` value (empty for identity) and the suffix of a precompressed copy.
std::string_view encoding_name(Encoding encoding);
std::string_view encoding_suffix(Encoding encoding);

// The best coding that `accept_encoding` (the header's value, or null when absent) allows:
// Brotli before gzip, identity when neither is acceptable or offered. Honours q=0 and "*".
Encoding preferred_encoding(const std::string* accept_encoding, bool gzip_offered = true, bool br_offered = true);

// Fast levels: the point is the bytes on the network, not the last percent of them.
std::string compress(std::string_view body, Encoding encoding);

// Compresses the answer's body in place when it is in memory, not yet coded and worth it.
void compress_response(Response& response, Encoding encoding);

// Answers shorter than this go out as they are: compressing them saves less than it costs.
inline constexpr std::size_t k_min_compressed_size = 1024;

}  // namespace tarnel::http
