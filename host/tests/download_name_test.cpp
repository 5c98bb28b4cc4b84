/*
 * Checks two steps of naming a download: reducing a suggested name to a harmless file name, then
 * numbering it for later attempts.
 */
#include "download_name.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

TEST(DownloadNameTest, SuggestedNamesBecomePlainFileNames) {
    // Only the last path component survives, with either slash as separator, and its leading dot
    // goes too. Where nothing is left, "download" stands in.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"folder_42_export.json", "folder_42_export.json"},
        {"../../.bashrc", "bashrc"},
        {"/etc/passwd", "passwd"},
        {"a\\b\\c.txt", "c.txt"},
        {"..", "download"},
        {"", "download"},
        {"  spaced name.txt ", "spaced name.txt"},
        {"line\nbreak.txt", "linebreak.txt"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(safe_download_name(in), out) << in;
}

TEST(DownloadNameTest, LaterAttemptsNumberTheName) {
    // Attempt 0 keeps the name. The number goes before the extension: ".tar.gz" stays whole, while
    // "v1.2.json" splits only at ".json".
    const std::vector<std::tuple<std::string, unsigned, std::string>> cases = {
        {"recipe.txt", 0, "recipe.txt"},
        {"recipe.txt", 1, "recipe (1).txt"},
        {"recipe.txt", 12, "recipe (12).txt"},
        {"README", 2, "README (2)"},
        {"archive.tar.gz", 1, "archive (1).tar.gz"},
        {"v1.2.json", 1, "v1.2 (1).json"},
    };
    for (const auto& [name, attempt, out] : cases) EXPECT_EQ(download_candidate(name, attempt), out) << name;
}

}  // namespace
}  // namespace tarnel
