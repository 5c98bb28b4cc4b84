/*
 * Writes and reads tar archives in which each entry is a 512-byte header followed by its data,
 * zero-filled to the next block boundary. A writer is constructed, given its entries and then
 * finished; all steps share one output stream, whose error state carries a failed write forward to
 * the next check. The reader walks the same layout, verifies each header before using it and asks
 * a callback where the entry's data should go.
 */
#include "app/archive.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace tarnel::app {
namespace {

constexpr std::size_t k_block = 512;
// A multiple of k_block, so a full buffer ends on a block boundary.
constexpr std::size_t k_copy_buffer = 1024 * 1024;

// Fills the digits from the right, with leading zeros: 0640 in a field of 8 becomes "0000640" and
// a NUL. Bits left over after the last digit mean the value doesn't fit; a size field of 12 holds
// 11 digits, so just under 8 GiB.
void put_octal(char* field, std::size_t width, std::uint64_t value) {
    // width - 1 digits and a NUL
    for (std::size_t i = width - 1; i-- > 0;) {
        field[i] = static_cast<char>('0' + (value & 7));
        value >>= 3;
    }
    field[width - 1] = '\0';
    if (value != 0) throw std::runtime_error("a file is too large for the archive");
}

// Stops at a NUL, a space or the field's end, so fields that end in either character read alike.
// An empty field gives 0.
std::uint64_t get_octal(const char* field, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width && field[i] != '\0' && field[i] != ' '; ++i) {
        if (field[i] < '0' || field[i] > '7') throw std::runtime_error("the archive is damaged (bad number)");
        value = value * 8 + static_cast<std::uint64_t>(field[i] - '0');
    }
    return value;
}

// Sums the header's bytes as unsigned values, counting the checksum's own eight bytes as spaces.
// Writer and reader therefore get the same sum whether or not that field is filled in yet.
unsigned checksum(const std::array<char, k_block>& block) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < k_block; ++i) {
        bool in_field = i >= 148 && i < 156;
        sum += in_field ? ' ' : static_cast<unsigned char>(block[i]);
    }
    return sum;
}

// The streams don't expose their descriptor, so the file is opened again by path to flush it. Call
// this after the stream is closed, or its buffered bytes are not covered.
void sync_file(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
    int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0) throw std::runtime_error("cannot flush " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

ArchiveWriter::ArchiveWriter(const std::filesystem::path& path)
    : m_path(path), m_out(path, std::ios::binary | std::ios::trunc) {
    if (!m_out) throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    // The archive holds every account's password hash: for its owner's eyes only.
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    if (ec) throw std::runtime_error("cannot restrict " + path.string() + ": " + ec.message());
}

void ArchiveWriter::header(const std::string& name, std::uint64_t size) {
    // A name of exactly 100 bytes fills its field with no NUL, which is why the reader bounds its
    // length with strnlen.
    if (name.empty() || name.size() > 100) throw std::runtime_error("archive name too long: " + name);
    std::array<char, k_block> block{};
    std::memcpy(block.data(), name.data(), name.size());
    put_octal(&block[100], 8, 0640);
    put_octal(&block[108], 8, 0);
    put_octal(&block[116], 8, 0);
    put_octal(&block[124], 12, size);
    put_octal(&block[136], 12, static_cast<std::uint64_t>(std::time(nullptr)));
    block[156] = '0';
    // Six bytes take in the literal's NUL, while the version after it is two digits without one.
    std::memcpy(&block[257], "ustar", 6);
    std::memcpy(&block[263], "00", 2);
    // Must follow the other fields, since the sum covers them. It is stored as six digits, a NUL
    // and a space.
    unsigned sum = checksum(block);
    put_octal(&block[148], 7, sum);
    block[155] = ' ';
    m_out.write(block.data(), k_block);
}

// Fills the last block with zeros: after 1000 bytes the rest is 488, so 24 follow. A size that is
// a multiple of 512, including 0, adds nothing.
void ArchiveWriter::pad(std::uint64_t size) {
    static const std::array<char, k_block> zeros{};
    if (auto rest = size % k_block) m_out.write(zeros.data(), static_cast<std::streamsize>(k_block - rest));
}

void ArchiveWriter::add_file(const std::string& name, const std::filesystem::path& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    // The header goes out before the data, so this size is binding: a source that shrinks
    // meanwhile throws below, and one that grows is cut at this length.
    auto size = std::filesystem::file_size(source);
    header(name, size);
    std::vector<char> buffer(k_copy_buffer);
    std::uint64_t left = size;
    while (left > 0) {
        auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(left, buffer.size()));
        if (!in.read(buffer.data(), n)) throw std::runtime_error(source.string() + " changed while being archived");
        m_out.write(buffer.data(), n);
        left -= static_cast<std::uint64_t>(n);
    }
    pad(size);
    if (!m_out) throw std::runtime_error("cannot write " + m_path.string() + ": " + std::strerror(errno));
}

void ArchiveWriter::add_text(const std::string& name, const std::string& text) {
    header(name, text.size());
    m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    pad(text.size());
}

void ArchiveWriter::finish() {
    // Two zero blocks mark the end of a tar archive.
    static const std::array<char, 2 * k_block> end{};
    m_out.write(end.data(), end.size());
    // Closing writes out the buffered rest, so the check comes after it and also catches earlier
    // failed writes, such as those of add_text.
    m_out.close();
    if (m_out.fail()) throw std::runtime_error("cannot write " + m_path.string() + ": " + std::strerror(errno));
    sync_file(m_path);
}

void read_archive(const std::filesystem::path& path,
                  const std::function<std::filesystem::path(const std::string& name, std::uint64_t size)>& accept) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(errno));
    std::vector<char> buffer(k_copy_buffer);
    for (;;) {
        std::array<char, k_block> block{};
        if (!in.read(block.data(), k_block)) throw std::runtime_error("the archive is truncated");
        // The first all-zero block ends the reading. Running out of input before one is an error,
        // so a cut-off archive isn't taken for a complete one.
        if (std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; })) return;
        if (get_octal(&block[148], 8) != checksum(block)) throw std::runtime_error("the archive is damaged (checksum)");
        if (block[156] != '0' && block[156] != '\0') throw std::runtime_error("the archive holds something else than files");
        std::string name(block.data(), strnlen(block.data(), 100));
        auto size = get_octal(&block[124], 12);
        // The callback may also throw to refuse the entry, which ends the reading before its
        // target is opened.
        auto target = accept(name, size);
        std::ofstream out;
        if (!target.empty()) {
            out.open(target, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot write " + target.string() + ": " + std::strerror(errno));
        }
        // Rounds up to whole blocks: 1000 gives 1024, 512 stays 512 and 0 stays 0.
        auto padded = (size + k_block - 1) / k_block * k_block;
        // Data and padding are read even for a skipped entry, so that the stream stands at the
        // next header.
        for (std::uint64_t left = padded; left > 0;) {
            auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(left, buffer.size()));
            if (!in.read(buffer.data(), n)) throw std::runtime_error("the archive is truncated");
            auto consumed = padded - left;
            if (out.is_open() && consumed < size) {
                // Leaves out the padding. For a size of 1048600 the first pass writes 1048576
                // bytes; the second reads 512 and writes the remaining 24.
                out.write(buffer.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(size - consumed,
                                                                                              static_cast<std::uint64_t>(n))));
            }
            left -= static_cast<std::uint64_t>(n);
        }
        if (out.is_open()) {
            out.close();
            if (out.fail()) throw std::runtime_error("cannot write " + target.string() + ": " + std::strerror(errno));
            sync_file(target);
        }
    }
}

}  // namespace tarnel::app
