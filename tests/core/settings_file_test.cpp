#include "schiffli/core/saurer_file.h"
#include "schiffli/core/saurer_file_with.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <string>

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The profile writer of each platform ends lines its own way, and Windows
// reads an empty value as the key's default rather than as 0.
#if defined(_WIN32)
constexpr char kEol[] = "\r\n";
constexpr int kEmptyBorerOffsetY = 200;
#else
constexpr char kEol[] = "\n";
constexpr int kEmptyBorerOffsetY = 0;
#endif

std::string NativeLines(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string(kEol) : std::string(1, c);
    return out;
}

class SettingsFileTest : public TempDirTest {
protected:
    void WriteSettings(const std::string& text) {
        fs::create_directories(SettingsFilePath().parent_path());
        WriteBytes(SettingsFilePath(), Bytes(text.begin(), text.end()));
    }
    static std::vector<int> Settings(const CSaurerFile& f) {
        std::vector<int> v;
        for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i) {
            int value = 0;
            EXPECT_TRUE(f.GetSetting(CSaurerFile::GetSettingKey(i), value));
            v.push_back(value);
        }
        return v;
    }
};

TEST_F(SettingsFileTest, MissingFileIsCreatedWithTheDefaultsInOrder) {
    fs::remove_all(SettingsFilePath().parent_path());
    CSaurerFile f;
    EXPECT_EQ(Settings(f), (std::vector<int>{20, 100, 200, 0, 200, 1, 1, 120}));
    const Bytes text = ReadBytes(SettingsFilePath());
    EXPECT_EQ(std::string(text.begin(), text.end()),
              NativeLines("[PARAMETERS]\n"
                          "NUMBER_OF_EMPTY_STITCHES_AFTER_STOP=20\n"
                          "NUMBER_OF_EMPTY_HEADER_STITCHES=100\n"
                          "NUMBER_OF_EMPTY_TRAILER_STITCHES=200\n"
                          "BORER_OFFSET_X=0\n"
                          "BORER_OFFSET_Y=200\n"
                          "AUTO_BORER_OFFSET=1\n"
                          "MIN_STITCH=1\n"
                          "MAX_STITCH=120\n"));
}

TEST_F(SettingsFileTest, ExistingFileIsReadAndLeftByteIdentical) {
    const std::string text = "; machine 3\r\n[parameters]\r\n  MAX_STITCH = 60 \r\n"
                             "BORER_OFFSET_X=-50\r\nMIN_STITCH=70000\r\n\r\n[OTHER]\r\n"
                             "NUMBER_OF_EMPTY_STITCHES_AFTER_STOP=5\r\nnot a key line\r\n";
    WriteSettings(text);
    CSaurerFile f;
    EXPECT_EQ(Settings(f), (std::vector<int>{20, 100, 200, -50, 200, 1, 4464, 60}));
    EXPECT_EQ(ReadBytes(SettingsFilePath()), Bytes(text.begin(), text.end()));
}

TEST_F(SettingsFileTest, ValuesAreTheLeadingInteger) {
    WriteSettings("[PARAMETERS]\nMAX_STITCH=abc\nMIN_STITCH=+7mm\nBORER_OFFSET_Y=\n"
                  "AUTO_BORER_OFFSET=-0\nNUMBER_OF_EMPTY_HEADER_STITCHES=12 34\n");
    CSaurerFile f;
    EXPECT_EQ(Settings(f), (std::vector<int>{20, 12, 200, 0, kEmptyBorerOffsetY, 0, 7, 0}));
}

// A converter made with a settings path reads that file and never the one
// beside the executable; only with create does a missing one get made, with
// every folder on its way.
TEST_F(SettingsFileTest, ConverterMadeWithASettingsPath) {
    WriteSettings("[PARAMETERS]\nMAX_STITCH=90\n");
    const fs::path given = Path("machine.ini");
    const std::string text = "[PARAMETERS]\nMAX_STITCH=60\nBORER_OFFSET_X=-50\n";
    WriteBytes(given, Bytes(text.begin(), text.end()));
    for (const bool create : {false, true}) {
        CSaurerFile f(Wide(given).c_str(), create);
        EXPECT_EQ(Settings(f), (std::vector<int>{20, 100, 200, -50, 200, 1, 1, 60}));
        EXPECT_EQ(ReadBytes(given), Bytes(text.begin(), text.end()));
    }

    const fs::path missing = Path("a") / "b" / "t15.ini";
    {
        CSaurerFile f(Wide(missing).c_str(), false);
        EXPECT_EQ(Settings(f), (std::vector<int>{20, 100, 200, 0, 200, 1, 1, 120}));
        EXPECT_FALSE(fs::exists(Path("a")));
    }
    {
        CSaurerFile f(Wide(missing).c_str(), true);
        EXPECT_EQ(Settings(f), (std::vector<int>{20, 100, 200, 0, 200, 1, 1, 120}));
        const Bytes made = ReadBytes(missing);
        EXPECT_NE(std::string(made.begin(), made.end()).find(NativeLines("MAX_STITCH=120\n")),
                  std::string::npos);
    }
    // A folder where the file should be: nothing to read, the defaults.
    fs::create_directories(Path("folder.ini"));
    CSaurerFile f(WPath("folder.ini").c_str(), true);
    EXPECT_EQ(Settings(f), (std::vector<int>{20, 100, 200, 0, 200, 1, 1, 120}));
    EXPECT_TRUE(fs::is_directory(Path("folder.ini")));
}

// A converter made from a value neither reads the settings file nor makes
// a missing one.
TEST_F(SettingsFileTest, ConverterMadeFromAValueLeavesTheFileAlone) {
    T15Settings settings;
    settings.maxStitch = 60;
    settings.borerOffsetX = -50;
    settings.emptyTrailerStitches = 7;
    fs::remove_all(SettingsFilePath().parent_path());
    EXPECT_EQ(Settings(SaurerFileWith(settings)),
              (std::vector<int>{20, 100, 7, -50, 200, 1, 1, 60}));
    EXPECT_FALSE(fs::exists(SettingsFilePath().parent_path()));

    WriteSettings("[PARAMETERS]\nMAX_STITCH=90\n");
    EXPECT_EQ(Settings(SaurerFileWith(settings)),
              (std::vector<int>{20, 100, 7, -50, 200, 1, 1, 60}));
}

#if !defined(_WIN32)
// Hosts that start together on a machine without the file each create it:
// none may leave it without some of the keys another wrote.
TEST_F(SettingsFileTest, ConvertersStartingInFourProcessesAtOnceLeaveEveryKey) {
    constexpr int kProcesses = 4;
    for (int trial = 0; trial < 30; ++trial) {
        fs::remove_all(SettingsFilePath().parent_path());
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(start[1]);
                char c;
                // Every child waits here until the parent lets them all go.
                if (::read(start[0], &c, 1) < 0)
                    ::_exit(1);
                { CSaurerFile f; }
                ::_exit(0);
            }
            children.push_back(pid);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t pid : children)
            ::waitpid(pid, nullptr, 0);
        const Bytes bytes = ReadBytes(SettingsFilePath());
        const std::string text(bytes.begin(), bytes.end());
        for (int k = 0; k < CSaurerFile::GetSettingCount(); ++k) {
            const std::wstring wide = CSaurerFile::GetSettingKey(k);
            const std::string key(wide.begin(), wide.end());
            ASSERT_NE(text.find(key + "="), std::string::npos) << "trial " << trial << ":\n"
                                                               << text;
        }
    }
}
#endif

} // namespace
