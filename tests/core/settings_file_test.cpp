#include "schiffli/core/saurer_file.h"
#include "tests/support/saurer_file_probe.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <string>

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
        for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i)
            v.push_back(CSaurerFileProbe::Setting(f, i));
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

} // namespace
