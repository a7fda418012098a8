#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/whole_file.h"
#include "tests/support/test_files.h"

#include <cstring>

namespace {

TEST(CMemFileTest, WritesReadsAndSeeksByteByByte) {
    CMemFile m;
    m.Write("abcd", 4);
    m.WriteByte('e');
    EXPECT_EQ(m.GetLength(), 5u);
    EXPECT_EQ(m.GetPosition(), 5u);
    m.SeekToBegin();
    m.Write("X", 1);
    m.SeekToEnd();
    m.Seek(-2, CMemFile::current);
    char two[2];
    EXPECT_EQ(m.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "de");
    EXPECT_EQ(m.Read(two, 2), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.Data()), m.GetLength()), "Xbcde");
    m.Seek(-100, CMemFile::current);
    EXPECT_EQ(m.GetPosition(), 0u);
}

TEST(CMemFileTest, SeekingPastTheEndFillsWithZeros) {
    CMemFile m;
    m.Write("a", 1);
    m.Seek(3, CMemFile::end);
    m.Write("b", 1);
    EXPECT_EQ(ToHex(Bytes(m.Data(), m.Data() + m.GetLength())), "61 00 00 00 62");
}

TEST(CMemFileTest, LargeFilesKeepEveryByte) {
    CMemFile m;
    for (int i = 0; i < 1 << 20; ++i)
        m.WriteByte(static_cast<unsigned char>(i * 7));
    ASSERT_EQ(m.GetLength(), std::size_t(1) << 20);
    for (std::size_t i = 0; i < m.GetLength(); i += 4099)
        ASSERT_EQ(m.Data()[i], static_cast<unsigned char>(i * 7));
}

unsigned char PatternAt(std::size_t i) { return static_cast<unsigned char>(i * 7 ^ i >> 16); }

// Larger than a mapped block's threshold, and not a whole number of pages.
constexpr std::size_t kLargeFileBytes = kLargeBlockBytes + kLargeBlockBytes / 4 + 4099;

void WritePattern(CMemFile& m, std::size_t bytes) {
    Bytes chunk(4099);
    for (std::size_t at = 0; at < bytes; at += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), bytes - at);
        for (std::size_t i = 0; i < n; ++i)
            chunk[i] = PatternAt(at + i);
        m.Write(chunk.data(), n);
    }
}

void ExpectPattern(const CMemFile& m, std::size_t bytes) {
    ASSERT_EQ(m.GetLength(), bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        if (m.Data()[i] != PatternAt(i))
            FAIL() << "byte " << i;
}

TEST(CMemFileTest, GrowsIntoALargeBlockKeepingEveryByte) {
    CMemFile m;
    WritePattern(m, kLargeFileBytes);
    ExpectPattern(m, kLargeFileBytes);

    m.Seek(3, CMemFile::end);
    m.WriteByte(0xEE);
    EXPECT_EQ(ToHex(Bytes(m.Data() + kLargeFileBytes, m.Data() + m.GetLength())), "00 00 00 EE");

    m.Resize(kLargeFileBytes);
    ExpectPattern(m, kLargeFileBytes);
    m.Close();
    EXPECT_EQ(m.GetLength(), 0u);
    m.Write("ab", 2);
    EXPECT_EQ(ToHex(Bytes(m.Data(), m.Data() + m.GetLength())), "61 62");
}

class CMemFileDiskTest : public TempDirTest {};

TEST_F(CMemFileDiskTest, LargeFileIsWrittenAndReadBackWhole) {
    CMemFile out;
    out.Reserve(kLargeFileBytes);
    WritePattern(out, kLargeFileBytes);
    std::error_code cause;
    ASSERT_TRUE(ReplaceWholeFile(WPath("large.bin").c_str(), out, cause)) << cause.message();

    CMemFile in;
    ASSERT_TRUE(ReadWholeFile(WPath("large.bin").c_str(), in, cause)) << cause.message();
    EXPECT_EQ(in.GetPosition(), 0u);
    ExpectPattern(in, kLargeFileBytes);
}

} // namespace
