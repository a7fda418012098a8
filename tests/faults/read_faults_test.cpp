#include "schiffli/core/saurer_file.h"
#include "schiffli/platform/file.h"
#include "tests/support/test_files.h"

#include <functional>

#if !defined(_WIN32)
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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
// Files of the kernel's sysfs claim a page and hold fewer bytes: a whole read
// that gets fewer bytes than the length is refused, never taken for the file.
TEST_F(ReadFaultTest, AFileThatHoldsLessThanItsLengthIsRefused) {
    const fs::path source = "/sys/kernel/mm/transparent_hugepage/enabled";
    std::error_code ec;
    if (fs::file_size(source, ec) <= 0 || ec)
        GTEST_SKIP() << "no sysfs file that claims more than it holds";
    ASSERT_LT(ReadBytes(source).size(), fs::file_size(source));
    fs::create_symlink(source, Path("a.t15"));
    CSaurerFile converter;
    TevXArray<TevStitch> stitches;
    EXPECT_EQ(converter.Read(WPath("a.t15").c_str(), stitches), 0);
    EXPECT_EQ(converter.LastError().code, SaurerFileErrorCode::CannotRead);
    EXPECT_EQ(converter.LastError().message, "fewer bytes could be read than the file's length");
}

// Under a memory limit the whole read cannot take its buffer: the read fails
// as a lack of memory, never as a short file. AddressSanitizer reserves far
// more address space than any such limit allows.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(ReadFaultTest, ALackOfMemoryIsToldAsSuchAndNeverTakenForAShortFile) {
    constexpr std::uintmax_t kFileBytes = std::uintmax_t(512) << 20;
    WriteBytes(Path("large.pat"), {});
    fs::resize_file(Path("large.pat"), kFileBytes); // sparse: costs no disk
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        limit.rlim_cur = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        CSaurerFile converter;
        TevXArray<TevStitch> stitches;
        try {
            converter.Read(WPath("large.pat").c_str(), stitches);
        } catch (const std::bad_alloc&) {
            ::_exit(converter.LastError().code == SaurerFileErrorCode::NoMemory ? 0 : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: told otherwise, 2: no bad_alloc";
}
#endif
#endif

} // namespace
