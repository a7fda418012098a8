#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "tests/support/test_files.h"

#include <filesystem>

#if !defined(_WIN32)
#include "tests/support/file_size_limit.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public TempDirTest {};

TEST_F(AtomicFileTest, CommitReplacesTheTargetAndLeavesNothingElse) {
    WriteBytes(Path("a.t15"), FromHex("01 02 03"));
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath("a.t15").c_str()));
        EXPECT_TRUE(f.Write("\x0A\x0B", 2));
        EXPECT_EQ(ReadBytes(Path("a.t15")), FromHex("01 02 03")); // untouched until commit
        EXPECT_TRUE(f.Commit());
    }
    EXPECT_EQ(ReadBytes(Path("a.t15")), FromHex("0A 0B"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.t15"});
}

TEST_F(AtomicFileTest, AnAbandonedFileLeavesTheTargetAsItWas) {
    WriteBytes(Path("a.pat"), FromHex("01 02 03"));
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath("a.pat").c_str()));
        EXPECT_TRUE(f.Write("xyz", 3));
    }
    EXPECT_EQ(ReadBytes(Path("a.pat")), FromHex("01 02 03"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.pat"});
}

TEST_F(AtomicFileTest, ATargetThatCannotBeWrittenIsRefusedWithItsCause) {
    CAtomicFile f;
    EXPECT_FALSE(f.Open(WPath("missing/a.pat").c_str()));
    EXPECT_EQ(f.Error(), std::errc::no_such_file_or_directory);
    fs::create_directory(Path("dir.pat"));
    EXPECT_FALSE(f.Open(WPath("dir.pat").c_str()));
    EXPECT_EQ(f.Error(), FileError::IsFolder);
    EXPECT_EQ(DescribeCause(f.Error()), "is a folder, not a file");
    EXPECT_EQ(Listing(), std::vector<std::string>{"dir.pat"});
}

TEST_F(AtomicFileTest, TheTemporaryFileHasAShortNameOfItsOwnBesideTheTarget) {
    // The longest name most file systems take: a temporary name made from it
    // would be too long.
    const std::string longest = std::string(251, 'n') + ".t15";
    for (const std::string& name : {std::string("a.t15"), longest}) {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath(name).c_str())) << name.size();
        const std::vector<std::string> during = Listing();
        ASSERT_EQ(during.size(), 1u);
        const std::string& temp = during[0];
        EXPECT_EQ(temp.size(), 18u) << temp;
        EXPECT_EQ(temp.rfind(".schiffli-", 0), 0u) << temp;
        EXPECT_EQ(temp.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz", 10),
                  std::string::npos)
            << temp;
        EXPECT_TRUE(f.Write("x", 1));
        EXPECT_TRUE(f.Commit());
        EXPECT_EQ(Listing(), std::vector<std::string>{name});
        fs::remove(Path(name));
    }
}

#if !defined(_WIN32)

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionsANewOneGetsThoseOfACreate) {
    WriteBytes(Path("old.pat"), FromHex("00"));
    fs::permissions(Path("old.pat"), fs::perms(0640));
    const mode_t mask = ::umask(022);
    for (const char* name : {"old.pat", "new.pat"}) {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath(name).c_str()));
        EXPECT_TRUE(f.Write("x", 1));
        EXPECT_TRUE(f.Commit());
    }
    ::umask(mask);
    EXPECT_EQ(int(fs::status(Path("old.pat")).permissions()), 0640);
    EXPECT_EQ(int(fs::status(Path("new.pat")).permissions()), 0644);
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const Bytes old = FromHex("C0 00 00 00 D0 00 00 00");
    WriteBytes(Path("a.t15"), old);
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath("a.t15").c_str()));
        const Bytes big(4096, 0xC0);
        FileSizeLimit limit(1000);
        EXPECT_FALSE(f.Write(big.data(), big.size())) << "a write past the limit went through";
        EXPECT_EQ(f.Error(), std::errc::file_too_large);
    }
    EXPECT_EQ(ReadBytes(Path("a.t15")), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.t15"});
}

// Another user watches the folder and opens every file as soon as it appears:
// the new content of a file only its owner may read must never be open to
// them, not even for the moment between the create and the final mode.
// Needs root, to be the saver and to make the watcher someone else.
TEST_F(AtomicFileTest, NobodyElseOpensTheNewContentOfAPrivateFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to watch as another user";
    constexpr uid_t kWatcher = 65534;
    constexpr int kSaves = 1000;
    fs::permissions(Dir(), fs::perms(0755));
    WriteBytes(Path("private.t15"), FromHex("00"));
    fs::permissions(Path("private.t15"), fs::perms(0600));
    const std::string dir = Dir().string() + "/";
    int ready[2], opened[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(opened), 0);
    const pid_t watcher = ::fork();
    ASSERT_GE(watcher, 0);
    if (watcher == 0) {
        // Only system calls from here: the parent may have other threads.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kWatcher) != 0 || ::setuid(kWatcher) != 0)
            ::_exit(2);
        const int watch = ::inotify_init();
        if (watch < 0 || ::inotify_add_watch(watch, dir.c_str(), IN_CREATE) < 0)
            ::_exit(3);
        ::write(ready[1], "r", 1);
        int count = 0;
        alignas(inotify_event) char events[8192];
        char path[4096];
        for (;;) {
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; n > 0 && at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                if (std::strcmp(e->name, "done") == 0) {
                    ::write(opened[1], &count, sizeof count);
                    ::_exit(0);
                }
                if (dir.size() + std::strlen(e->name) >= sizeof path)
                    continue;
                std::memcpy(path, dir.c_str(), dir.size());
                std::strcpy(path + dir.size(), e->name);
                const int fd = ::open(path, O_RDONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++count;
                    ::close(fd);
                }
            }
        }
    }
    ::close(ready[1]);
    ::close(opened[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the watcher did not start";
    const std::vector<char> content(4096, 'x');
    for (int i = 0; i < kSaves; ++i) {
        CAtomicFile f;
        if (!f.Open(WPath("private.t15").c_str())) {
            ADD_FAILURE() << "save " << i << ": " << f.Error().message();
            break;
        }
        EXPECT_TRUE(f.Write(content.data(), content.size()));
        EXPECT_TRUE(f.Commit());
    }
    WriteBytes(Path("done"), FromHex("00"));
    int count = -1;
    EXPECT_EQ(::read(opened[0], &count, sizeof count), ssize_t(sizeof count));
    int status = 0;
    ::waitpid(watcher, &status, 0);
    ::close(ready[0]);
    ::close(opened[0]);
    EXPECT_EQ(count, 0) << "files the watcher opened in " << kSaves << " saves";
    EXPECT_EQ(int(fs::status(Path("private.t15")).permissions()), 0600);
}

// The umask belongs to the whole process: saves from many threads must
// neither see another's nor change it for a moment under the threads that
// create files of their own meanwhile.
TEST_F(AtomicFileTest, SavesFromManyThreadsGiveEveryFileTheModeOfTheUmask) {
    constexpr int kThreads = 8;
    constexpr int kSaves = 250;
    const mode_t before = ::umask(022);
    for (const mode_t mask : {mode_t(077), mode_t(022)}) {
        ::umask(mask);
        const fs::path dir = Path("mask" + std::to_string(mask));
        fs::create_directory(dir);
        std::atomic<int> running{kThreads};
        std::vector<std::thread> savers;
        for (int t = 0; t < kThreads; ++t)
            savers.emplace_back([&dir, &running, t] {
                for (int i = 0; i < kSaves; ++i) {
                    CAtomicFile f;
                    const fs::path target = dir / ("s" + std::to_string(t * kSaves + i) + ".pat");
                    if (f.Open(Wide(target).c_str())) {
                        EXPECT_TRUE(f.Write("x", 1));
                        EXPECT_TRUE(f.Commit());
                    }
                }
                --running;
            });
        // A thread of the host's own that creates plain files all along.
        std::vector<mode_t> plainModes;
        const std::string probe = (dir / "plain").string();
        while (running > 0) {
            const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            struct stat st;
            if (fd >= 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 0777) != (0666 & ~mask))
                plainModes.push_back(st.st_mode & 0777);
            ::close(fd);
            ::unlink(probe.c_str());
        }
        for (std::thread& t : savers)
            t.join();
        EXPECT_EQ(::umask(mask), mask);
        EXPECT_EQ(plainModes, std::vector<mode_t>()) << "plain creates under umask 0" << std::oct
                                                     << mask;
        const auto expected = fs::perms(0666 & ~mask);
        std::vector<std::string> saved, wrong;
        for (const auto& e : fs::directory_iterator(dir)) {
            saved.push_back(e.path().filename().string());
            if (e.status().permissions() != expected)
                wrong.push_back(saved.back());
        }
        EXPECT_EQ(saved.size(), std::size_t(kThreads * kSaves));
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " files with another mode under umask 0"
                                   << std::oct << mask << ", " << wrong.front() << " the first";
    }
    ::umask(before);
}

#endif

} // namespace
