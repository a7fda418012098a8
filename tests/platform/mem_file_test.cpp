#include "schiffli/platform/mem_file.h"
#include "tests/support/test_files.h"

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

} // namespace
