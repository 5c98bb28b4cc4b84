#include "core/text.hpp"

#include <gtest/gtest.h>

#include "services/document_service.hpp"

namespace {

TEST(Text, RepairsEveryMalformedSequence) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},                             // é stays
        {"\xF0\x9F\x93\x84 doc", "\xF0\x9F\x93\x84 doc"},           // a four-byte emoji stays
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},                   // bytes that start nothing
        {"caf\xC3", "caf\xEF\xBF\xBD"},                             // cut short at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                   // an overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {"a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [in, out] : cases) {
        auto repaired = tarnel::text::to_valid_utf8(in);
        EXPECT_EQ(repaired, out) << in;
        EXPECT_TRUE(tarnel::text::is_valid_utf8(repaired)) << in;
        EXPECT_EQ(tarnel::text::is_valid_utf8(in), in == out) << in;
    }
}

TEST(Text, FileNamesKeepNoControlsSeparatorsOrReordering) {
    const std::pair<std::string, std::string> cases[] = {
        {"report.pdf", "report.pdf"},
        {"..\\..\\windows\\win.ini", "win.ini"},
        {"/etc/passwd", "passwd"},
        {"a\xC0\xAF" "b.txt", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b.txt"},  // an overlong slash is no separator
        {std::string("nul\0byte.txt", 12), "nulbyte.txt"},
        {"tab\there\r\n.txt", "tabhere.txt"},
        {"c1\xC2\x85" "char.txt", "c1char.txt"},                       // U+0085, a C1 control
        {"photo\xE2\x80\xAEgnp.exe", "photognp.exe"},                   // U+202E right-to-left override
        {"\xEF\xBB\xBFsigned.txt", "signed.txt"},                       // a byte-order mark
        {" . hidden", "hidden"},
        {"\x01\x02", "upload"},
        {std::string(300, 'a') + "\xC3\xA9", std::string(255, 'a')},
        {std::string(254, 'a') + "\xC3\xA9", std::string(254, 'a')},    // never half a character
    };
    for (const auto& [in, out] : cases) {
        auto clean = tarnel::services::clean_filename(in);
        EXPECT_EQ(clean, out) << in;
        EXPECT_TRUE(tarnel::text::is_valid_utf8(clean)) << in;
    }
}

}  // namespace
