#pragma once
// Which printer addresses the server may call. A print agent on the user's machine or LAN is the
// feature, so loopback and private ranges are allowed; what is refused is what would turn the
// server into a caller of things it should not reach: link-local and cloud metadata addresses,
// the server itself, and anything but http(s). An administrator can narrow it to a list of hosts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnel::print {

struct PrinterPolicy {
    std::vector<std::string> allowed_hosts;  // lower case; empty: any host that passes the checks
    std::string own_host;                    // the server's listening address and port
    std::uint16_t own_port = 0;
};

// The policy in force; set once at start-up, before any request.
void set_printer_policy(PrinterPolicy policy);
const PrinterPolicy& printer_policy();

struct PrinterUrl {
    std::string scheme;  // "http" or "https"
    std::string host;    // lower case, IPv6 without brackets
    std::uint16_t port = 0;
};

// The parts of an http(s) address; nullopt when it is not one.
std::optional<PrinterUrl> parse_printer_url(std::string_view url);

// Checks an address as it is stored: syntax, scheme, the allow-list, and hosts given as
// addresses (or "localhost"). Answers the message key of the refusal, nullopt when allowed.
std::optional<std::string> refuse_printer_url(std::string_view url, const PrinterPolicy& policy);

// Checks an address as a job is sent: the name is resolved and every address it resolves to is
// checked. Answers the address to connect to (so that a second lookup cannot answer something
// else), or the reason of the refusal.
struct ResolvedPrinter {
    PrinterUrl url;
    std::string address;  // numeric
};
std::variant<ResolvedPrinter, std::string> resolve_printer(std::string_view url, const PrinterPolicy& policy);

}  // namespace tarnel::print
