#pragma once
// Text as it arrives from outside: UTF-8 checks and repair.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel::text {

// Length of the well-formed UTF-8 sequence at `text[i]` and its code point; 0 when malformed
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t decode_utf8(std::string_view text, std::size_t i, char32_t& code_point);

bool is_valid_utf8(std::string_view text);

// `text` with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string to_valid_utf8(std::string_view text);

// Calls `each(code_point, bytes)` for every code point of `text`; a malformed byte comes as
// U+FFFD with its one byte.
template <typename Each>
void for_each_code_point(std::string_view text, Each each) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0xFFFD;
        auto n = decode_utf8(text, i, cp);
        if (n == 0) n = 1, cp = 0xFFFD;
        each(cp, text.substr(i, n));
        i += n;
    }
}

}  // namespace tarnel::text
