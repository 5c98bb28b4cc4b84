/*
 * Checks the rules for which printer URLs the server may contact. refuse_printer_url judges the
 * URL as written and returns a message key, or nothing when it is accepted. resolve_printer also
 * looks the host up and returns either the address found or such a key. Both work from a
 * PrinterPolicy, which holds the allowed hosts and the server's own address and port.
 */
#include "print/printer_address.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

using tarnel::print::PrinterPolicy;
using tarnel::print::refuse_printer_url;
using tarnel::print::resolve_printer;

namespace {

const char* const k_reserved = "print.printer_address_forbidden";
const char* const k_itself = "print.printer_is_server";

}  // namespace

TEST(PrinterAddress, RefusesReservedAddressesAndTheServerItselfWhenStored) {
    // An empty host list sets no limit on hosts, so only the other rules decide here.
    PrinterPolicy policy{{}, "127.0.0.1", 8080};
    const std::pair<const char*, const char*> cases[] = {
        {"http://169.254.169.254/latest/meta-data/", k_reserved},
        {"http://169.254.0.1:9100/", k_reserved},
        {"http://2852039166/", k_reserved},          // 169.254.169.254 written as one number
        {"http://0xa9.0xfe.0xa9.0xfe/", k_reserved},  // and in hexadecimal parts
        {"http://[fe80::1%25eth0]:9100/", "print.bad_printer_url"},
        {"http://[fe80::1]:9100/", k_reserved},
        {"http://[::ffff:169.254.169.254]/", k_reserved},
        {"http://[fd00:ec2::254]/", k_reserved},
        {"http://0.0.0.0:9100/", k_reserved},
        {"http://224.0.0.1/", k_reserved},
        {"http://127.0.0.1:8080/api/health", k_itself},
        {"http://127.0.0.2:8080/", k_itself},
        {"http://[::1]:8080/", k_itself},
        {"http://localhost:8080/", k_itself},
        {"HTTP://LOCALHOST:8080/", k_itself},
        {"http://user@localhost:8080/", k_itself},
        {"ftp://127.0.0.1:9100/", "print.bad_printer_url"},
        {"http://:9100/", "print.bad_printer_url"},
        {"http://host:99999/", "print.bad_printer_url"},
        {"http://[::1/", "print.bad_printer_url"},
        {"http://127.0.0.1:9100/print", nullptr},
        {"http://localhost:9100/print", nullptr},
        {"http://192.168.1.20:9100/print", nullptr},
        {"http://10.0.0.7/print", nullptr},
        {"https://printer.local/print", nullptr},
        {"http://127.0.0.1/", nullptr},  // port 80, not the server's
    };
    for (const auto& [url, refusal] : cases) {
        auto got = refuse_printer_url(url, policy);
        // Null marks an accepted URL. It needs its own branch because a std::string cannot be
        // built from a null pointer.
        if (refusal) {
            EXPECT_EQ(got, std::optional<std::string>(refusal)) << url;
        } else {
            EXPECT_EQ(got, std::nullopt) << url;
        }
    }
}

TEST(PrinterAddress, AnAllowListAdmitsOnlyItsHosts) {
    PrinterPolicy policy{{"printer.lan", "192.168.1.20"}, "127.0.0.1", 8080};
    EXPECT_EQ(refuse_printer_url("http://printer.lan:9100/", policy), std::nullopt);
    EXPECT_EQ(refuse_printer_url("http://192.168.1.20/", policy), std::nullopt);
    EXPECT_EQ(refuse_printer_url("http://192.168.1.21/", policy), "print.printer_host_not_allowed");
    EXPECT_EQ(refuse_printer_url("http://127.0.0.1:9100/", policy), "print.printer_host_not_allowed");
}

TEST(PrinterAddress, ChecksWhatANameResolvesToWhenSent) {
    char host[256] = {};
    // The buffer starts as zeros and its last byte is held back, so the name is terminated even if
    // it was cut short.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    PrinterPolicy policy{{}, "127.0.0.1", 8080};
    // The machine's own name passes as a name, and is refused once it resolves to this machine.
    auto url = std::string("http://") + host + ":8080/";
    ASSERT_EQ(refuse_printer_url(url, policy), std::nullopt);
    auto sent = resolve_printer(url, policy);
    // Whether a machine can resolve its own name depends on its setup, so failing to do so skips
    // the test.
    if (std::holds_alternative<std::string>(sent) && std::get<std::string>(sent) == "print.printer_unresolved") {
        GTEST_SKIP() << host << " does not resolve here";
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(sent));
    EXPECT_EQ(std::get<std::string>(sent), k_itself);

    // The same loopback address on another port is accepted, and comes back as the address to
    // connect to.
    auto fine = resolve_printer("http://127.0.0.1:9100/print", policy);
    ASSERT_TRUE(std::holds_alternative<tarnel::print::ResolvedPrinter>(fine));
    EXPECT_EQ(std::get<tarnel::print::ResolvedPrinter>(fine).address, "127.0.0.1");
    // The .invalid domain is reserved and has no hosts, so the lookup is expected to fail. If an
    // address came back instead, std::get would throw and fail the test.
    EXPECT_EQ(std::get<std::string>(resolve_printer("http://no-such-host.invalid/", policy)), "print.printer_unresolved");
}
