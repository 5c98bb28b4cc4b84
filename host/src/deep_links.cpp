/*
 * Recognises the application's own links by their scheme and keeps the latest batch of them.
 */
#include "deep_links.hpp"

#include <cctype>

#include "app_info.hpp"

namespace tarnel {

bool is_deep_link(std::string_view text) {
    const auto scheme = app::deep_link_scheme;
    // At least one character must follow the colon, so the bare scheme is no link. The size test
    // also keeps the index in range.
    if (text.size() <= scheme.size() + 1 || text[scheme.size()] != ':') return false;
    // Only the text is lowered, so the scheme constant must itself be lower case.
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != scheme[i]) return false;
    }
    return true;
}

std::vector<std::string> deep_links_in(const std::vector<std::string>& arguments) {
    std::vector<std::string> links;
    for (const auto& argument : arguments) {
        if (is_deep_link(argument)) links.push_back(argument);
    }
    return links;
}

bool DeepLinkState::replace(std::vector<std::string> urls) {
    if (urls.empty()) return false;
    m_current = std::move(urls);
    return true;
}

}  // namespace tarnel
