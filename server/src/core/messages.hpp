#pragma once
// Texts the server sends to people (`error` and `message` fields), in English and Italian.

#include <string>
#include <string_view>

namespace tarnel {

enum class Lang { en, it };

// Picks the language from an Accept-Language header: Italian when it is the first language
// named, English otherwise.
Lang lang_from_accept_language(std::string_view header);

// The text of a message key in `lang`; a text that is not a key comes back unchanged.
std::string translate(std::string_view key_or_text, Lang lang);

}  // namespace tarnel
