/*
 * Checks that the archive writer and reader agree: what ArchiveWriter packs, read_archive gives
 * back unchanged, and a damaged or shortened archive raises an error. Entries are added one by one
 * and finish() must come before reading. The reader calls back with an entry's name and size, and
 * the path returned says where its bytes go.
 */
#include "app/archive.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

namespace tarnel::app {
namespace {

namespace fs = std::filesystem;

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("tarnel-archive-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path write(const std::string& name, const std::string& bytes) {
        auto path = m_dir / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
};

TEST_F(ArchiveTest, FilesComeBackByteForByteWhateverTheirSize) {
    std::map<std::string, std::string> files{{"empty", ""}, {"one-block", std::string(512, 'x')}};
    // 3 MiB is a multiple of 512, so the extra 513 bytes fill one more block and leave a single
    // byte in the last.
    std::string binary(3 * 1024 * 1024 + 513, '\0');
    std::mt19937 random(7);
    for (auto& c : binary) c = static_cast<char>(random());
    files["blobs/" + std::string(32, 'a')] = binary;
    ArchiveWriter writer(m_dir / "out.tar");
    writer.add_text("marker", "hello\n");
    // Source files are named after the length of the entry name (5, 9 and 38), so they do not
    // collide and the slash in the blobs name stays out of the path.
    for (const auto& [name, bytes] : files) writer.add_file(name, write(std::to_string(name.size()), bytes));
    writer.finish();

    std::map<std::string, std::uint64_t> seen;
    fs::create_directories(m_dir / "back");
    int n = 0;
    std::map<std::string, fs::path> where;
    read_archive(m_dir / "out.tar", [&](const std::string& name, std::uint64_t size) {
        seen[name] = size;
        return where[name] = m_dir / "back" / std::to_string(n++);
    });
    EXPECT_EQ(seen["marker"], 6u);
    EXPECT_EQ(read(where["marker"]), "hello\n");
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(seen[name], bytes.size()) << name;
        EXPECT_TRUE(read(where[name]) == bytes) << name;
    }
}

TEST_F(ArchiveTest, DamagedOrTruncatedArchivesAreRefused) {
    ArchiveWriter writer(m_dir / "good.tar");
    writer.add_file("data", write("data", std::string(5000, 'd')));
    writer.finish();
    auto good = read(m_dir / "good.tar");
    auto skip = [](const std::string&, std::uint64_t) { return fs::path(); };

    auto flipped = good;
    flipped[10] ^= 1;  // inside the first header's name
    EXPECT_THROW(read_archive(write("flipped.tar", flipped), skip), std::runtime_error);
    // The cut falls inside the 5000 bytes of data, so the size given in the header cannot be met.
    EXPECT_THROW(read_archive(write("cut.tar", good.substr(0, 3000)), skip), std::runtime_error);
    EXPECT_THROW(read_archive(write("none.tar", ""), skip), std::runtime_error);
    EXPECT_NO_THROW(read_archive(m_dir / "good.tar", skip));
}

}  // namespace
}  // namespace tarnel::app
