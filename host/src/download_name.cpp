/*
 * Cleans a suggested download name and numbers it for repeated attempts.
 */
#include "download_name.hpp"

namespace tarnel {

std::string safe_download_name(std::string_view suggested) {
    // Both kinds of slash count, so "..\a/b.txt" becomes "b.txt".
    const auto slash = suggested.find_last_of("/\\");
    if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
    std::string name;
    for (const char c : suggested) {
        // The cast keeps UTF-8 bytes above 0x7F, which would otherwise compare as negative and be
        // dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) name.push_back(c);
    }
    while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name.empty() ? "download" : name;
}

std::string download_candidate(std::string_view safe_name, unsigned attempt) {
    if (attempt == 0) return std::string(safe_name);
    auto dot = safe_name.rfind('.');
    // Without an extension, or with only a leading dot, the number goes at the end.
    if (dot == 0 || dot == std::string_view::npos) dot = safe_name.size();
    // Keep a double extension such as ".tar.gz" together.
    if (dot != safe_name.size()) {
        // For "a.tar.gz" dot moves from 5 to 1, giving "a (1).tar.gz".
        const auto before = safe_name.rfind('.', dot - 1);
        if (before != std::string_view::npos && before > 0 &&
            safe_name.substr(before, dot - before) == ".tar")
            dot = before;
    }
    return std::string(safe_name.substr(0, dot)) + " (" + std::to_string(attempt) + ")" +
           std::string(safe_name.substr(dot));
}

}  // namespace tarnel
