// The multipart reader on bodies nobody wrote by the rules. Input: the Content-Type header, a
// newline, then the body.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "http/multipart.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    auto parts = tarnel::http::parse_multipart(input.substr(0, newline), input.substr(newline + 1));
    if (parts) {
        for (const auto& part : *parts) {
            // Every part lies inside the body it came from.
            if (!part.body.empty() && (part.body.data() < input.data() || part.body.data() + part.body.size() > input.data() + input.size())) {
                __builtin_trap();
            }
        }
        tarnel::http::find_part(*parts, "file");
    }
    return 0;
}
