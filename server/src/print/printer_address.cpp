/*
 * Decides which printer URLs the server may call and finds the numeric address to connect to.
 * refuse_printer_url judges a URL without any name lookup; resolve_printer repeats that check,
 * looks the name up and judges each address found. Both bring addresses into one 16-byte form and
 * pass them to refuse_address, so written and looked-up addresses meet the same rules. Refusals
 * are message keys that the caller translates.
 */
#include "print/printer_address.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>

namespace tarnel::print {
namespace {

// Has no lock, and printer_policy hands out a reference to it, so it must be set before other
// threads read it.
PrinterPolicy g_policy;

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One address as 16 bytes (IPv4 as IPv4-mapped IPv6), so that both families share the rules.
using Address = std::array<unsigned char, 16>;

Address from_sockaddr(const sockaddr* sa) {
    Address out{};
    if (sa->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
        out[10] = out[11] = 0xff;
        std::memcpy(out.data() + 12, &in->sin_addr, 4);
    } else {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
        std::memcpy(out.data(), &in6->sin6_addr, 16);
    }
    return out;
}

// The IPv4 address inside an IPv4-mapped (::ffff:a.b.c.d) or NAT64 (64:ff9b::a.b.c.d) address.
std::optional<std::array<unsigned char, 4>> embedded_v4(const Address& a) {
    static constexpr unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    static constexpr unsigned char nat64[12] = {0, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0};
    // Without the NAT64 case, 64:ff9b::a9fe:a9fe would pass the IPv4 rules although it stands for
    // 169.254.169.254.
    if (std::memcmp(a.data(), mapped, 12) != 0 && std::memcmp(a.data(), nat64, 12) != 0) return std::nullopt;
    return std::array<unsigned char, 4>{a[12], a[13], a[14], a[15]};
}

// Addresses no printer lives at: link-local (cloud metadata services answer there), "this
// host", multicast and broadcast.
bool is_forbidden(const Address& a) {
    if (auto v4 = embedded_v4(a)) {
        auto [b0, b1, b2, b3] = *v4;
        (void)b2;
        (void)b3;
        return (b0 == 169 && b1 == 254) || b0 == 0 || b0 >= 224;
    }
    static constexpr Address unspecified{};
    static constexpr Address aws_metadata{0xfd, 0x00, 0x0e, 0xc2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x54};
    // The mask keeps the top two bits of the second byte, so fe80 to febf count as link-local and
    // fec0 does not.
    return (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) || a[0] == 0xff || a == unspecified || a == aws_metadata;
}

bool is_loopback(const Address& a) {
    if (auto v4 = embedded_v4(a)) return (*v4)[0] == 127;
    static constexpr Address loopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return a == loopback;
}

// Reads the interfaces on each call, so addresses gained or lost while the server runs are
// noticed.
bool is_local_interface(const Address& a) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, freeifaddrs);
    for (auto* i = list; i; i = i->ifa_next) {
        // An interface may have no address at all, and from_sockaddr can read only these two
        // families.
        if (!i->ifa_addr || (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6)) continue;
        if (from_sockaddr(i->ifa_addr) == a) return true;
    }
    return false;
}

// The addresses `host` names; numeric only when `numeric_only` (no lookup).
std::vector<Address> addresses_of(const std::string& host, bool numeric_only) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    if (numeric_only) hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    std::vector<Address> out;
    // A failure gives an empty list. In a numeric-only call that usually means `host` is a name,
    // which refuse_printer_url lets pass; after a real lookup, resolve_printer reports it as
    // unresolved.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return out;
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
    for (auto* ai = found; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET || ai->ai_family == AF_INET6) out.push_back(from_sockaddr(ai->ai_addr));
    }
    return out;
}

std::string numeric(const Address& a) {
    char text[INET6_ADDRSTRLEN] = {};
    // Byte 10 tells the two embedded forms apart: mapped addresses are written as plain IPv4,
    // while NAT64 ones keep their IPv6 form so that the connection goes through the gateway.
    if (auto v4 = embedded_v4(a); v4 && a[10] == 0xff) {
        inet_ntop(AF_INET, v4->data(), text, sizeof text);
    } else {
        inet_ntop(AF_INET6, a.data(), text, sizeof text);
    }
    return text;
}

// The refusal for one address the printer host stands for, nullopt when it may be called.
std::optional<std::string> refuse_address(const Address& a, std::uint16_t port, const PrinterPolicy& policy) {
    if (is_forbidden(a)) return "print.printer_address_forbidden";
    if (port == policy.own_port && (is_loopback(a) || is_local_interface(a))) return "print.printer_is_server";
    return std::nullopt;
}

bool allowed_by_list(const PrinterUrl& url, const PrinterPolicy& policy) {
    // An empty list admits every host. Otherwise the whole host must be equal, so listing
    // printer.lan does not admit a.printer.lan.
    return policy.allowed_hosts.empty() ||
           std::find(policy.allowed_hosts.begin(), policy.allowed_hosts.end(), url.host) != policy.allowed_hosts.end();
}

}  // namespace

void set_printer_policy(PrinterPolicy policy) {
    // parse_printer_url lowercases the host, so an entry with capitals would never match.
    for (auto& host : policy.allowed_hosts) host = lower(host);
    g_policy = std::move(policy);
}

const PrinterPolicy& printer_policy() {
    return g_policy;
}

std::optional<PrinterUrl> parse_printer_url(std::string_view url) {
    PrinterUrl out;
    auto colon = url.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    out.scheme = lower(url.substr(0, colon));
    if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
    auto rest = url.substr(colon + 3);
    auto authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The host is kept without brackets, the form getaddrinfo takes; post_json puts them back.
        host = authority.substr(1, close - 1);
        auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else if (auto c = authority.rfind(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
    }
    // Refusing % rules out escaped characters as well as IPv6 zones such as fe80::1%eth0.
    if (host.empty() || host.find_first_of(" \t\r\n%") != std::string_view::npos) return std::nullopt;
    out.host = lower(host);
    if (port.empty()) {
        out.port = out.scheme == "https" ? 443 : 80;
    } else {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The test of `end` rejects trailing text such as 80x, and `ec` reports numbers too large
        // for an unsigned.
        if (ec != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) return std::nullopt;
        out.port = static_cast<std::uint16_t>(value);
    }
    return out;
}

std::optional<std::string> refuse_printer_url(std::string_view text, const PrinterPolicy& policy) {
    auto url = parse_printer_url(text);
    if (!url) return "print.bad_printer_url";
    if (!allowed_by_list(*url, policy)) return "print.printer_host_not_allowed";
    // These are names, so the numeric-only lookup below would find nothing to compare with
    // own_port.
    if (url->host == "localhost" || url->host.ends_with(".localhost")) {
        if (url->port == policy.own_port) return "print.printer_is_server";
        return std::nullopt;
    }
    // Has no effect for other host names, whose addresses are judged in resolve_printer.
    for (const auto& a : addresses_of(url->host, true)) {
        if (auto refusal = refuse_address(a, url->port, policy)) return refusal;
    }
    return std::nullopt;
}

std::variant<ResolvedPrinter, std::string> resolve_printer(std::string_view text, const PrinterPolicy& policy) {
    if (auto refusal = refuse_printer_url(text, policy)) return *refusal;
    // The dereference relies on the check above, which has already returned for a URL that does
    // not parse.
    auto url = *parse_printer_url(text);
    auto found = addresses_of(url.host, false);
    if (found.empty()) return std::string("print.printer_unresolved");
    for (const auto& a : found) {
        if (auto refusal = refuse_address(a, url.port, policy)) return *refusal;
    }
    // The caller connects to this address without a second lookup, which could give one that was
    // not checked.
    return ResolvedPrinter{url, numeric(found.front())};
}

}  // namespace tarnel::print
