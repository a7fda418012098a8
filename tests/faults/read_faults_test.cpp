#include "schiffli/platform/file.h"
#include "schiffli/platform/mem_file.h"
#include "tests/support/saurer_file_probe.h"
#include "tests/support/test_files.h"

#include <functional>

namespace fs = std::filesystem;

namespace {

class ReadFaultTest : public TempDirTest {};

// The file changes after it was opened and measured, before it is read.
TEST_F(ReadFaultTest, AFileThatShrinksOrVanishesAfterOpeningReadsWhatItStillHolds) {
    const Bytes content = Repeat(FromHex("C0 0C 00 00"), 1000);
    struct Change {
        const char* name;
        std::function<void(const fs::path&)> apply;
        std::size_t left; // bytes that a read still gets
    };
    const Change changes[] = {
        {"shrinks", [](const fs::path& p) { fs::resize_file(p, 1001); }, 1001},
        {"empties", [](const fs::path& p) { fs::resize_file(p, 0); }, 0},
        // The open file keeps its data after the name is gone.
        {"vanishes", [](const fs::path& p) { fs::remove(p); }, 4000},
    };
    for (const Change& change : changes) {
        WriteBytes(Path("a.t15"), content);
        CFile file;
        ASSERT_TRUE(file.Open(WPath("a.t15").c_str(), CFile::modeRead));
        ASSERT_EQ(file.GetLength(), content.size());
        change.apply(Path("a.t15"));
        Bytes got(content.size());
        EXPECT_EQ(file.Read(got.data(), got.size()), change.left) << change.name;
        got.resize(change.left);
        EXPECT_EQ(got, Bytes(content.begin(), content.begin() + std::ptrdiff_t(change.left)))
            << change.name;
    }
}

#if !defined(_WIN32)
// Files of the kernel's sysfs claim a page and hold fewer bytes: the whole
// read gets what is there, not a length taken on trust.
TEST_F(ReadFaultTest, AFileThatHoldsLessThanItsLengthIsReadAsItIs) {
    const fs::path source = "/sys/kernel/mm/transparent_hugepage/enabled";
    std::error_code ec;
    if (fs::file_size(source, ec) <= 0 || ec)
        GTEST_SKIP() << "no sysfs file that claims more than it holds";
    fs::create_symlink(source, Path("a.t15"));
    const Bytes content = ReadBytes(source);
    ASSERT_LT(content.size(), fs::file_size(source));
    CSaurerFile converter;
    CMemFile mem;
    ASSERT_TRUE(CSaurerFileProbe::LoadWhole(converter, WPath("a.t15").c_str(), mem));
    EXPECT_EQ(Bytes(mem.Data(), mem.Data() + mem.GetLength()), content);
}
#endif

} // namespace
