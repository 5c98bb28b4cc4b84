#include "http/compression.hpp"

#include <brotli/encode.h>
#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tarnel::http {
namespace {

constexpr int k_gzip_level = 1;
// Brotli's quality 4 packs JSON several times tighter than gzip's level 1 at a similar speed.
// Above a few hundred kilobytes (big listings, built anew after every write) quality 1 takes a
// third of quality 2's time, for a fifth to a half more bytes that are still a fortieth of the
// plain answer (a folder of 1,000 entries: 1.1 MB plain, 0.4 ms → 20 kB; /api/tasks over 10,000
// tasks: 5.4 MB plain, 2.9 ms → 140 kB, against 1.0 ms → 16 kB and 7.5 ms → 93 kB at quality 2).
constexpr int k_brotli_quality = 4;
constexpr int k_brotli_quality_big = 1;
constexpr std::size_t k_big = 256 * 1024;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The q-value of one list member ("gzip;q=0.5" → 0.5); 1 without one.
double quality_of(std::string_view parameters) {
    while (!parameters.empty()) {
        auto semicolon = parameters.find(';');
        auto parameter = trim(parameters.substr(0, semicolon));
        parameters = semicolon == std::string_view::npos ? std::string_view{} : parameters.substr(semicolon + 1);
        if (parameter.size() > 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
            std::string value(parameter.substr(2));
            return std::strtod(value.c_str(), nullptr);
        }
    }
    return 1.0;
}

std::string gzip(std::string_view body) {
    z_stream stream{};
    // 15 window bits + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&stream, k_gzip_level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip: cannot start");
    }
    std::string out(deflateBound(&stream, body.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: cannot compress");
    return out;
}

std::string brotli(std::string_view body) {
    std::size_t size = BrotliEncoderMaxCompressedSize(body.size());
    if (size == 0) size = body.size() + 1024;
    // Room for the worst case, left uninitialised: the answer needs a fortieth of it, and filling
    // the rest (megabytes for the biggest listings) would cost more than copying the answer out.
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[size]);
    int quality = body.size() > k_big ? k_brotli_quality_big : k_brotli_quality;
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, body.size(),
                               reinterpret_cast<const std::uint8_t*>(body.data()), &size, out.get())) {
        throw std::runtime_error("brotli: cannot compress");
    }
    return std::string(reinterpret_cast<const char*>(out.get()), size);
}

}  // namespace

std::string_view encoding_name(Encoding encoding) {
    switch (encoding) {
        case Encoding::gzip: return "gzip";
        case Encoding::br: return "br";
        case Encoding::identity: break;
    }
    return "";
}

std::string_view encoding_suffix(Encoding encoding) {
    switch (encoding) {
        case Encoding::gzip: return ".gz";
        case Encoding::br: return ".br";
        case Encoding::identity: break;
    }
    return "";
}

Encoding preferred_encoding(const std::string* accept_encoding, bool gzip_offered, bool br_offered) {
    if (!accept_encoding) return Encoding::identity;
    double br = -1, gzip = -1, any = -1;
    std::string_view list(*accept_encoding);
    while (!list.empty()) {
        auto comma = list.find(',');
        auto member = trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        auto semicolon = member.find(';');
        auto name = trim(member.substr(0, semicolon));
        double q = semicolon == std::string_view::npos ? 1.0 : quality_of(member.substr(semicolon + 1));
        if (equals_ignoring_case(name, "br")) br = q;
        if (equals_ignoring_case(name, "gzip") || equals_ignoring_case(name, "x-gzip")) gzip = q;
        if (name == "*") any = q;
    }
    if (br < 0) br = any;
    if (gzip < 0) gzip = any;
    if (!br_offered) br = 0;
    if (!gzip_offered) gzip = 0;
    if (br > 0 && br >= gzip) return Encoding::br;
    if (gzip > 0) return Encoding::gzip;
    return Encoding::identity;
}

std::string compress(std::string_view body, Encoding encoding) {
    switch (encoding) {
        case Encoding::gzip: return gzip(body);
        case Encoding::br: return brotli(body);
        case Encoding::identity: break;
    }
    return std::string(body);
}

void compress_response(Response& response, Encoding encoding) {
    // Stored documents go out as they were stored, from disk or from the database alike.
    if (encoding == Encoding::identity || !response.body_file.empty() || response.headers.contains("content-encoding") ||
        response.headers.contains("content-disposition")) {
        return;
    }
    const std::string& body = response.shared_body ? *response.shared_body : response.body;
    if (body.size() < k_min_compressed_size) return;
    response.body = compress(body, encoding);
    response.shared_body.reset();
    response.headers["content-encoding"] = std::string(encoding_name(encoding));
}

}  // namespace tarnel::http
