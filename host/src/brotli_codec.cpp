/*
 * Decompresses a whole Brotli stream through a fixed 64 KiB buffer, collecting the output round by
 * round because its final size is not known beforehand.
 */
#include "brotli_codec.hpp"

#include <brotli/decode.h>

#include <array>
#include <cstdint>
#include <memory>

namespace tarnel {

std::optional<std::string> brotli_decompress(std::string_view compressed) {
    // The smart pointer destroys the decoder on every return path.
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!state) return std::nullopt;

    std::string out;
    std::array<std::uint8_t, 64 * 1024> buffer{};
    size_t available_in = compressed.size();
    const auto* next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
    for (;;) {
        // The output window is reset each round, while the input position carries over. A result
        // of 150000 bytes takes rounds of 65536, 65536 and 18928.
        size_t available_out = buffer.size();
        std::uint8_t* next_out = buffer.data();
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(state.get(), &available_in, &next_in,
                                                                         &available_out, &next_out, nullptr);
        out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - available_out);
        if (result == BROTLI_DECODER_RESULT_SUCCESS)
            return available_in == 0 ? std::optional(out) : std::nullopt;
        if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT)
            return std::nullopt;  // error or truncated input
    }
}

}  // namespace tarnel
