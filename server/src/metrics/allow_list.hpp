#pragma once
// Addresses allowed to read /metrics: a comma-separated list of addresses and networks
// ("127.0.0.0/8,::1,10.1.2.0/24"), IPv4 and IPv6.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::metrics {

class AllowList {
public:
    // Throws std::invalid_argument naming the entry that is not an address or network.
    explicit AllowList(std::string_view list);

    // IPv4-mapped IPv6 addresses ("::ffff:127.0.0.1") count as their IPv4 address.
    bool allows(std::string_view address) const;

private:
    struct Network {
        std::array<std::uint8_t, 16> bytes{};
        int prefix = 0;  // bits, over the 16 bytes (an IPv4 network is kept IPv4-mapped)
    };
    std::vector<Network> m_networks;
};

}  // namespace tarnel::metrics
