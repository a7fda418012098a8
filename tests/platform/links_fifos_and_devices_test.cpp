// Symbolic links, FIFOs and devices: POSIX only.
#if !defined(_WIN32)

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_error.h"
#include "tests/support/test_files.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LinksAndSpecialFilesTest : public TempDirTest {
protected:
    bool Replace(const fs::path& target, const Bytes& content) {
        CAtomicFile f;
        if (!f.Open(Wide(target).c_str())) {
            m_error = f.Error();
            return false;
        }
        EXPECT_TRUE(f.Write(content.data(), content.size()));
        EXPECT_TRUE(f.Commit());
        return true;
    }
    std::error_code m_error;
};

TEST_F(LinksAndSpecialFilesTest, ASaveThroughLinksReplacesTheFileTheyLeadToAndKeepsThem) {
    fs::create_directory(Path("real"));
    fs::create_directory(Path("links"));
    WriteBytes(Path("real/rose.t15"), FromHex("01"));
    fs::permissions(Path("real/rose.t15"), fs::perms(0640));
    struct Case {
        const char* link;
        const char* to;
    };
    const Case links[] = {
        {"links/absolute.t15", nullptr}, // to the full path of real/rose.t15
        {"links/relative.t15", "../real/rose.t15"},
        {"links/chain.t15", "relative.t15"},
    };
    fs::create_symlink(Path("real/rose.t15"), Path(links[0].link));
    for (const Case& c : links)
        if (c.to)
            fs::create_symlink(c.to, Path(c.link));
    unsigned char next = 2;
    for (const Case& c : links) {
        ASSERT_TRUE(Replace(Path(c.link), {next})) << c.link << ": " << m_error.message();
        EXPECT_TRUE(fs::is_symlink(Path(c.link))) << c.link;
        EXPECT_EQ(ReadBytes(Path("real/rose.t15")), Bytes{next}) << c.link;
        EXPECT_EQ(fs::status(Path("real/rose.t15")).permissions(), fs::perms(0640)) << c.link;
        ++next;
    }
    EXPECT_EQ(fs::read_symlink(Path("links/relative.t15")), "../real/rose.t15");
    // Every temporary file went beside the real file, and none is left.
    std::vector<std::string> real;
    for (const auto& e : fs::directory_iterator(Path("real")))
        real.push_back(e.path().filename().string());
    EXPECT_EQ(real, std::vector<std::string>{"rose.t15"});
}

TEST_F(LinksAndSpecialFilesTest, ADanglingLinkCreatesTheFileItNamesALoopIsRefused) {
    fs::create_directory(Path("real"));
    fs::create_symlink("real/new.pat", Path("dangling.pat"));
    ASSERT_TRUE(Replace(Path("dangling.pat"), FromHex("0A 0B"))) << m_error.message();
    EXPECT_TRUE(fs::is_symlink(Path("dangling.pat")));
    EXPECT_EQ(ReadBytes(Path("real/new.pat")), FromHex("0A 0B"));

    fs::create_symlink("loop-b.pat", Path("loop-a.pat"));
    fs::create_symlink("loop-a.pat", Path("loop-b.pat"));
    EXPECT_FALSE(Replace(Path("loop-a.pat"), FromHex("01")));
    EXPECT_EQ(m_error, std::errc::too_many_symbolic_link_levels);
}

// In a folder such as /tmp a link planted by someone else is not followed,
// as the kernel follows none there; one's own is.
TEST_F(LinksAndSpecialFilesTest, InASharedFolderOnlyTheSaversOwnLinksAreFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link of another user's needs root";
    fs::create_directory(Path("shared"));
    fs::permissions(Path("shared"), fs::perms(01777));
    WriteBytes(Path("victim.t15"), FromHex("01"));
    fs::create_symlink(Path("victim.t15"), Path("shared/planted.t15"));
    ASSERT_EQ(::lchown(Path("shared/planted.t15").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(Replace(Path("shared/planted.t15"), FromHex("02")));
    EXPECT_EQ(m_error, std::errc::permission_denied);
    EXPECT_EQ(ReadBytes(Path("victim.t15")), FromHex("01"));
    fs::create_symlink(Path("victim.t15"), Path("shared/own.t15"));
    ASSERT_TRUE(Replace(Path("shared/own.t15"), FromHex("03"))) << m_error.message();
    EXPECT_EQ(ReadBytes(Path("victim.t15")), FromHex("03"));
}

// No folder on the way is a link someone else planted in a shared folder,
// however deep: the link's owner or the folder's may lead the save on.
TEST_F(LinksAndSpecialFilesTest, InASharedFolderNoFolderLinkOfAnotherUserIsFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link of another user's needs root";
    constexpr uid_t kOther = 65534;
    const struct {
        uid_t linkOwner;
        uid_t folderOwner;
        bool followed;
    } cases[] = {{kOther, 0, false}, {0, 0, true}, {kOther, kOther, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("link of " + std::to_string(c.linkOwner) + " in a folder of " +
                     std::to_string(c.folderOwner));
        fs::remove_all(Path("shared"));
        fs::remove_all(Path("victim"));
        fs::create_directories(Path("shared"));
        fs::create_directories(Path("victim"));
        ASSERT_EQ(::chown(Path("shared").c_str(), c.folderOwner, c.folderOwner), 0);
        fs::permissions(Path("shared"), fs::perms(01777));
        WriteBytes(Path("victim/a.t15"), FromHex("01"));
        fs::create_symlink(Path("victim"), Path("shared/planted"));
        ASSERT_EQ(::lchown(Path("shared/planted").c_str(), c.linkOwner, c.linkOwner), 0);
        // Straight through the link, and through an own link that leads to it.
        fs::create_directories(Path("mine"));
        fs::remove(Path("mine/via"));
        fs::create_symlink(Path("shared/planted"), Path("mine/via"));
        for (const char* target : {"shared/planted/a.t15", "mine/via/a.t15"}) {
            SCOPED_TRACE(target);
            EXPECT_EQ(Replace(Path(target), FromHex("02")), c.followed) << m_error.message();
            if (!c.followed) {
                EXPECT_EQ(m_error, std::errc::permission_denied);
            }
            EXPECT_EQ(ReadBytes(Path("victim/a.t15")), FromHex(c.followed ? "02" : "01"));
            WriteBytes(Path("victim/a.t15"), FromHex("01"));
        }
    }
}

// Opens the file for reading; should the open wait for a FIFO's writer, a
// writer comes after a while, so that the test fails instead of hanging.
bool openForReading(CFile& in, const fs::path& path) {
    std::promise<void> opened;
    std::thread release([&path, done = opened.get_future()] {
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
            return;
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    const bool result = in.Open(Wide(path).c_str(), CFile::modeRead);
    opened.set_value();
    release.join();
    return result;
}

// Only root may make a device node; the null device is harmless to open.
bool makeNullDevice(const fs::path& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

TEST_F(LinksAndSpecialFilesTest, FifosDevicesAndFoldersAreNeitherReadNorReplaced) {
    ASSERT_EQ(::mkfifo(Path("fifo.t15").c_str(), 0666), 0);
    fs::create_directory(Path("folder.t15"));
    const bool device = makeNullDevice(Path("device.t15"));
    struct Case {
        const char* name;
        FileError error;
    };
    std::vector<Case> cases = {{"fifo.t15", FileError::IsFifo},
                               {"folder.t15", FileError::IsFolder}};
    if (device)
        cases.push_back({"device.t15", FileError::IsDevice});
    for (const Case& c : cases) {
        CFile in;
        EXPECT_FALSE(openForReading(in, Path(c.name))) << c.name;
        EXPECT_EQ(in.Error(), c.error) << c.name;
        EXPECT_FALSE(Replace(Path(c.name), FromHex("01"))) << c.name;
        EXPECT_EQ(m_error, c.error) << c.name;
        // Through a link the same.
        const fs::path link = Path(std::string("link-") + c.name);
        fs::create_symlink(c.name, link);
        EXPECT_FALSE(Replace(link, FromHex("01"))) << c.name;
        EXPECT_EQ(m_error, c.error) << c.name;
    }
    EXPECT_TRUE(fs::is_fifo(Path("fifo.t15")));
    EXPECT_TRUE(!device || fs::is_character_file(Path("device.t15")));
    for (const auto& e : fs::directory_iterator(Dir())) {
        EXPECT_EQ(e.path().filename().string().rfind(".schiffli-", 0), std::string::npos)
            << "left behind: " << e.path().filename();
    }
}

} // namespace

#endif
