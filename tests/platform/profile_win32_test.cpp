#if defined(_WIN32)

#include "schiffli/platform/profile.h"
#include "tests/support/test_files.h"

#include <string>

namespace {

class ProfileWin32Test : public TempDirTest {};

// UTF-16 with its byte-order mark, as Windows editors save "Unicode" text.
Bytes Utf16(const std::string& ascii) {
    Bytes out{0xFF, 0xFE};
    for (char c : ascii) {
        out.push_back(static_cast<unsigned char>(c));
        out.push_back(0);
    }
    return out;
}

struct ReadCase {
    Bytes file;
    int value;
};

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

TEST_F(ProfileWin32Test, ReadsExistingFiles) {
    const ReadCase cases[] = {
        {Text("[PARAMETERS]\r\nMAX_STITCH=60\r\n"), 60},
        {Text("; machine 3\r\n[parameters]\r\n  max_stitch = 60 \r\n"), 60},
        {Text("[PARAMETERS]\nMAX_STITCH=-50\n"), -50},
        {Text("[PARAMETERS]\r\nMAX_STITCH=70000\r\n"), 70000},
        {Utf16("[PARAMETERS]\r\nMAX_STITCH=42\r\n"), 42},
        {Text("[OTHER]\r\nMAX_STITCH=60\r\n[PARAMETERS]\r\nMIN_STITCH=2\r\n"), -7},
        {Text("MAX_STITCH=60\r\n"), -7},
        {Text(""), -7},
    };
    for (const ReadCase& c : cases) {
        WriteBytes(Path("t15.ini"), c.file);
        EXPECT_EQ(ProfileGetInt(L"PARAMETERS", L"MAX_STITCH", -7, WPath("t15.ini").c_str()),
                  c.value)
            << ToHex(c.file);
    }
    EXPECT_EQ(ProfileGetInt(L"PARAMETERS", L"MAX_STITCH", -7, WPath("none.ini").c_str()), -7);
}

// The system alone would look for a bare name in the Windows folder.
TEST_F(ProfileWin32Test, ANameWithoutAFolderIsReadFromTheCurrentOne) {
    WriteBytes(Path("t15.ini"), Text("[PARAMETERS]\r\nMAX_STITCH=60\r\nMIN_STITCH=2\r\n"));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(Dir());
    ProfileInt keys[] = {{L"MAX_STITCH", -7, 0}, {L"MIN_STITCH", -7, 0}};
    ProfileGetInts(L"PARAMETERS", keys, 2, L"t15.ini");
    const int alone = ProfileGetInt(L"PARAMETERS", L"MAX_STITCH", -7, L".\\t15.ini");
    std::filesystem::current_path(before);
    EXPECT_EQ(keys[0].value, 60);
    EXPECT_EQ(keys[1].value, 2);
    EXPECT_EQ(alone, 60);
}

} // namespace

#endif
