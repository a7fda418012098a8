// Faults made with POSIX means (a full file system, a file size limit).
#if !defined(_WIN32)

#include "schiffli/core/saurer_file.h"
#include "tests/faults/writers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_files.h"

#include <fstream>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSmall = 1;
constexpr int kLarge = 4000;

// The ways in which the final write of a save is made to fail for real.
enum class Fault { FullFileSystem, FileSizeLimit };

using Case = std::tuple<int, Fault>;

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    const Writer& w = AllWriters()[std::size_t(std::get<0>(info.param))];
    return std::string(w.name) + (std::get<1>(info.param) == Fault::FullFileSystem
                                      ? "_FullFileSystem"
                                      : "_FileSizeLimit");
}

// Fills the file system that holds dir until a write is refused.
void fillUp(const fs::path& dir) {
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string chunk(4096, 'f');
    while (filler.write(chunk.data(), std::streamsize(chunk.size())) && filler.flush()) {
    }
}

class SmallDiskTest : public TempDirTest {
protected:
    void TearDown() override {
        if (m_mounted)
            ::umount2(Path("disk").c_str(), MNT_DETACH);
        TempDirTest::TearDown();
    }

    // A small file system of its own, as only root can mount one.
    bool MountSmallDisk() {
        fs::create_directory(Path("disk"));
        m_mounted = ::mount("tmpfs", Path("disk").c_str(), "tmpfs", 0, "size=256k") == 0;
        return m_mounted;
    }

    bool m_mounted = false;
};

class WriteFaultTest : public SmallDiskTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WriteFaultTest, AFailedFinalWriteKeepsThePreviousFileAndLeavesNoTemporaryFile) {
    const Writer& writer = AllWriters()[std::size_t(std::get<0>(GetParam()))];
    const Fault fault = std::get<1>(GetParam());
    if (fault == Fault::FullFileSystem && !MountSmallDisk())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const fs::path dir = fault == Fault::FullFileSystem ? Path("disk") : Dir();
    const fs::path target = dir / writer.file;
    ASSERT_TRUE(writer.write(Wide(target), kSmall));
    const Bytes before = ReadBytes(target);
    bool saved;
    if (fault == Fault::FullFileSystem) {
        fillUp(dir);
        saved = writer.write(Wide(target), kLarge);
    } else {
        FileSizeLimit limit(before.size());
        saved = writer.write(Wide(target), kLarge);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(target), before);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{writer.file};
    if (fault == Fault::FullFileSystem)
        expected.push_back("filler");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteFaultTest,
                         ::testing::Combine(::testing::Range(0, int(AllWriters().size())),
                                            ::testing::Values(Fault::FullFileSystem,
                                                              Fault::FileSizeLimit)),
                         caseName);

// Runs body without root's right to write anywhere: in a child that becomes
// nobody when the test runs as root. body's result as 1 or 0; -1 when that is
// impossible.
int runUnprivileged(const std::function<bool()>& body) {
    if (::geteuid() != 0)
        return body() ? 1 : 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(body() ? 1 : 0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1)
        return -1;
    return WEXITSTATUS(status);
}

int writeUnprivileged(const Writer& writer, const fs::path& target) {
    return runUnprivileged([&] { return writer.write(Wide(target), kSmall); });
}

class UnwritableDirectoryTest : public TempDirTest {};

TEST_F(UnwritableDirectoryTest, EveryWriterFailsAndChangesNothing) {
    const fs::path dir = Path("locked");
    fs::create_directory(dir);
    for (const Writer& writer : AllWriters())
        ASSERT_TRUE(writer.write(Wide(dir / writer.file), kSmall)) << writer.name;
    std::vector<Bytes> before;
    for (const Writer& writer : AllWriters())
        before.push_back(ReadBytes(dir / writer.file));
    fs::permissions(dir, fs::perms(0555));
    for (std::size_t i = 0; i < AllWriters().size(); ++i) {
        const Writer& writer = AllWriters()[i];
        for (const fs::path& target :
             {dir / writer.file, dir / ("new-" + std::string(writer.file))}) {
            const int result = writeUnprivileged(writer, target);
            if (result < 0)
                GTEST_SKIP() << "cannot drop root's rights here";
            EXPECT_EQ(result, 0) << writer.name << ' ' << target;
        }
        EXPECT_EQ(ReadBytes(dir / writer.file), before[i]) << writer.name;
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    std::size_t count = 0;
    for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it)
        ++count;
    EXPECT_EQ(count, AllWriters().size()) << "a writer left a file behind";
}

TEST_F(UnwritableDirectoryTest, AReadOnlyTargetIsRefusedAndKept) {
    const fs::path dir = Path("shared");
    fs::create_directory(dir);
    fs::permissions(dir, fs::perms::all);
    for (const Writer& writer : AllWriters()) {
        const fs::path target = dir / writer.file;
        ASSERT_TRUE(writer.write(Wide(target), kSmall)) << writer.name;
        const Bytes before = ReadBytes(target);
        fs::permissions(target, fs::perms(0444));
        const int result = writeUnprivileged(writer, target);
        if (result < 0)
            GTEST_SKIP() << "cannot drop root's rights here";
        EXPECT_EQ(result, 0) << writer.name;
        EXPECT_EQ(ReadBytes(target), before) << writer.name;
    }
    std::size_t count = 0;
    for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it)
        ++count;
    EXPECT_EQ(count, AllWriters().size()) << "a writer left a file behind";
}

// A design of n stitches, back and forth.
TevXArray<TevStitch> Zigzag(int n) {
    TevXArray<TevStitch> design;
    for (int i = 0; i < n; ++i) {
        TevStitch s;
        s.setPoint(TevCoord<short>(short(i % 100), short(i % 2 * 50)));
        design.add(s);
    }
    return design;
}

// What a host is told when a save fails for real: the system's cause.
TEST_F(SmallDiskTest, AFailedSaveTellsTheCause) {
    TevXArray<TevStitch> design = Zigzag(2000);
    struct Case {
        const char* fault;
        const char* message;
    };
    const Case cases[] = {
        {"full", "cannot write the file: no space left on device"},
        {"size limit", "cannot write the file: file too large"},
    };
    for (const Case& c : cases) {
        const bool full = std::string(c.fault) == "full";
        if (full && !MountSmallDisk()) {
            continue; // needs root
        }
        const fs::path target = (full ? Path("disk") : Dir()) / "design.t15";
        CSaurerFile converter;
        int saved;
        if (full) {
            fillUp(Path("disk"));
            saved = converter.Save(Wide(target).c_str(), design);
        } else {
            FileSizeLimit limit(1000);
            saved = converter.Save(Wide(target).c_str(), design);
        }
        EXPECT_EQ(saved, 0) << c.fault;
        EXPECT_EQ(converter.LastError().code, SaurerFileErrorCode::CannotWrite) << c.fault;
        EXPECT_EQ(converter.LastError().message, c.message) << c.fault;
    }
}

// A save goes to disk while it is made; one refused part way, after
// some of it was written, leaves the file it would replace and nothing else.
TEST_F(TempDirTest, ASaveRefusedPartWayKeepsThePreviousFile) {
    TevXArray<TevStitch> design = Zigzag(1000000);
    for (const char* name : {"design.t15", "design.pat"}) {
        const fs::path target = Path(name);
        WriteBytes(target, FromHex("01 02 03 04 05"));
        CSaurerFile converter;
        int saved;
        {
            FileSizeLimit limit(1500000);
            saved = converter.Save(Wide(target).c_str(), design);
        }
        EXPECT_EQ(saved, 0) << name;
        EXPECT_EQ(converter.LastError().message, "cannot write the file: file too large") << name;
        EXPECT_EQ(ReadBytes(target), FromHex("01 02 03 04 05")) << name;
    }
    for (const std::string& name : Listing())
        EXPECT_NE(name.rfind(".schiffli-", 0), 0u) << "left behind: " << name;
}

TEST_F(UnwritableDirectoryTest, AReadOnlyTargetIsAPermissionDenied) {
    WriteBytes(Path("kept.pat"), FromHex("01 02 03 04 05"));
    fs::permissions(Path("kept.pat"), fs::perms(0444));
    const fs::path target = Path("kept.pat");
    const int told = runUnprivileged([&] {
        CSaurerFile converter;
        TevXArray<TevStitch> design;
        design.add(TevStitch());
        return converter.Save(Wide(target).c_str(), design) == 0 &&
               converter.LastError().message == "cannot write the file: permission denied";
    });
    if (told < 0)
        GTEST_SKIP() << "cannot drop root's rights here";
    EXPECT_EQ(told, 1);
}

// A FIFO or a device in the target's place is no file to replace: each
// writer refuses it and leaves it as it is.
TEST_F(UnwritableDirectoryTest, FifosAndDevicesAreRefusedByEveryWriter) {
    for (const Writer& writer : AllWriters()) {
        const fs::path fifo = Path(std::string("fifo-") + writer.file);
        const fs::path device = Path(std::string("device-") + writer.file);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
        EXPECT_FALSE(writer.write(Wide(fifo), kSmall)) << writer.name;
        EXPECT_TRUE(fs::is_fifo(fifo)) << writer.name;
        // Only root may make a device node; the null device is harmless.
        if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            EXPECT_FALSE(writer.write(Wide(device), kSmall)) << writer.name;
            EXPECT_TRUE(fs::is_character_file(device)) << writer.name;
        }
    }
    for (const std::string& name : Listing())
        EXPECT_NE(name.rfind(".schiffli-", 0), 0u) << "left behind: " << name;
}

} // namespace

#endif
