/*
 * Decides whether an address given as text belongs to a configured set of networks. The
 * constructor parses the list once into 16-byte addresses with prefix lengths, and allows() sends
 * the address it is asked about through the same parser, then compares leading bits with each
 * network. An empty list leaves no networks, so allows() answers false to everything.
 */
#include "metrics/allow_list.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace tarnel::metrics {
namespace {

constexpr std::array<std::uint8_t, 12> k_mapped_prefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};

std::string trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The address as 16 bytes (IPv4 mapped into IPv6) and whether it was written as IPv4.
std::optional<std::pair<std::array<std::uint8_t, 16>, bool>> parse_address(std::string address) {
    if (address.size() > 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    }
    std::array<std::uint8_t, 16> bytes{};
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        std::copy(k_mapped_prefix.begin(), k_mapped_prefix.end(), bytes.begin());
        std::memcpy(&bytes[12], &v4, 4);
        return std::pair{bytes, true};
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
        std::memcpy(bytes.data(), &v6, 16);
        return std::pair{bytes, false};
    }
    return std::nullopt;
}

bool same_prefix(const std::array<std::uint8_t, 16>& a, const std::array<std::uint8_t, 16>& b, int bits) {
    for (int i = 0; bits > 0; ++i, bits -= 8) {
        auto mask = static_cast<std::uint8_t>(bits >= 8 ? 0xff : 0xff << (8 - bits));
        if ((a[static_cast<std::size_t>(i)] & mask) != (b[static_cast<std::size_t>(i)] & mask)) return false;
    }
    return true;
}

}  // namespace

AllowList::AllowList(std::string_view list) {
    std::size_t start = 0;
    while (start <= list.size()) {
        auto comma = list.find(',', start);
        auto entry = trimmed(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // One past the end stops the loop after the last entry.
        start = comma == std::string_view::npos ? list.size() + 1 : comma + 1;
        if (entry.empty()) continue;
        auto slash = entry.find('/');
        auto parsed = parse_address(entry.substr(0, slash));
        if (!parsed) throw std::invalid_argument("not an address or network: " + entry);
        auto [bytes, v4] = *parsed;
        int width = v4 ? 32 : 128;
        int prefix = width;
        if (slash != std::string::npos) {
            auto digits = entry.substr(slash + 1);
            // At most three characters, all digits, reach stoi, so it can neither overflow nor
            // meet a sign.
            if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(digits) > width) {
                throw std::invalid_argument("not an address or network: " + entry);
            }
            prefix = std::stoi(digits);
        }
        // The mapped prefix fills the first 96 bits, so an IPv4 /24 is stored as 120, and /0 as
        // 96, which matches IPv4 addresses only.
        m_networks.push_back({bytes, v4 ? prefix + 96 : prefix});
    }
}

bool AllowList::allows(std::string_view address) const {
    auto parsed = parse_address(trimmed(address));
    if (!parsed) return false;
    for (const auto& network : m_networks) {
        if (same_prefix(parsed->first, network.bytes, network.prefix)) return true;
    }
    return false;
}

}  // namespace tarnel::metrics
