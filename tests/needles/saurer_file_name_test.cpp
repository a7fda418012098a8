#include "schiffli/needles/saurer_data.h"
#include "schiffli/needles/saurer_file_name.h"
#include "tests/needles/pattern_bytes.h"
#include "tests/support/test_files.h"

#include <iterator>
#include <string>

namespace {

struct NameCase {
    const wchar_t* path;
    const wchar_t* ext;
    const wchar_t* name;
};

void ExpectNames(const NameCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const NameCase& c = cases[i];
        EXPECT_EQ(makeSaurerFileName(c.path, c.ext), c.name) << "case " << i;
    }
}

TEST(SaurerFileNameTest, ReplacesTheExtensionOfTheLastComponent) {
    const NameCase cases[] = {
        {L"/designs/rose.pat", L".NPF", L"/designs/rose.NPF"},
        {L"/designs/rose", L".NPF", L"/designs/rose.NPF"},
        {L"/designs/rose.pat", nullptr, L"/designs/rose.PSR"},
        {L"/my.designs/rose", L".NPF", L"/my.designs/rose.NPF"},
        {L"/designs/rose.old.pat", L".NPF", L"/designs/rose.old.NPF"},
        {L"rose.pat", L"NPF", L"rose.NPF"},
        {L"rose.pat", L"", L"rose"},
        {L"/designs/", L".NPF", L"/designs/.NPF"},
        {L"", L".NPF", L".NPF"},
    };
    ExpectNames(cases, std::size(cases));
}

#if defined(_WIN32)
TEST(SaurerFileNameTest, WindowsTakesDrivesAndBothSeparators) {
    const NameCase cases[] = {
        {L"C:\\designs\\rose.pat", L".NPF", L"C:\\designs\\rose.NPF"},
        {L"C:\\designs\\rose", L".NPF", L"C:\\designs\\rose.NPF"},
        {L"C:\\designs\\rose.pat", nullptr, L"C:\\designs\\rose.PSR"},
        {L"C:\\my.designs\\rose", L".NPF", L"C:\\my.designs\\rose.NPF"},
        {L"C:/my.designs/rose", L".NPF", L"C:/my.designs/rose.NPF"},
        {L"C:\\a.b/rose", L".NPF", L"C:\\a.b/rose.NPF"},
        {L"D:rose.pat", nullptr, L"D:rose.PSR"},
    };
    ExpectNames(cases, std::size(cases));
}
#endif

TEST(SaurerFileNameTest, NameThatDoesNotFitIn260CharactersCannotBeFormed) {
    const std::wstring dir = L"/" + std::wstring(250, L'd') + L"/";
    const struct {
        const char* what;
        std::wstring path;
        bool formed;
    } cases[] = {
        {"result of 259", L"/" + std::wstring(254, L'n') + L".pat", true},
        {"result of 260", L"/" + std::wstring(255, L'n') + L".pat", false},
        {"directory of 260", L"/" + std::wstring(258, L'd') + L"/n", false},
        {"base name of 260", std::wstring(260, L'n'), false},
        {"extension of 260 dropped from a short result", L"n." + std::wstring(259, L'e'), false},
        {"extension of 259 dropped from a short result", L"n." + std::wstring(258, L'e'), true},
        {"path of 1100", std::wstring(1100, L'n'), false},
        {"parts that fit, joined too long", dir + std::wstring(10, L'n'), false},
    };
    for (const auto& c : cases) {
        const std::wstring name = makeSaurerFileName(c.path.c_str(), L".NPF");
        EXPECT_EQ(!name.empty(), c.formed) << c.what;
        EXPECT_LT(name.size(), 260u) << c.what;
    }
    EXPECT_EQ(makeSaurerFileName(nullptr, L".NPF"), L"");
}

class LongNameTest : public TempDirTest {
protected:
    // A design in the test directory whose ".NPF" or ".PSR" name has the
    // given length; the file system takes such names, the library must not.
    std::string DesignOfNameLength(std::size_t length) const {
        const std::size_t fixed = Wide(Dir()).size() + 1 + 4;
        EXPECT_LT(length - fixed, 250u);
        return std::string(length - fixed, 'n') + ".pat";
    }
};

TEST_F(LongNameTest, FilesWhoseNameCannotBeFormedAreNeitherReadNorWritten) {
    const std::string design = DesignOfNameLength(260);
    const std::string base = design.substr(0, design.size() - 4);
    const Bytes npf = Concat({FromHex("00 07"), Bytes(126, 0xFF)});
    const Bytes psr = Concat({FromHex("60 31 31 01 01 00 00 00"), Bytes(248 + 8, 0)});
    WriteBytes(Path(base + ".NPF"), npf);
    WriteBytes(Path(base + ".PSR"), psr);
    const std::wstring path = WPath(design);

    TevSaurerNPArray patterns;
    patterns.push_back(MakePattern(8, "AA"));
    std::vector<TevSaurerFileRec> records(1);
    EXPECT_FALSE(patterns.imp(path.c_str()));
    EXPECT_FALSE(loadSaurerData(path.c_str(), patterns, records));
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(ToHex(PatternBytes(patterns[0])), "AA");
    EXPECT_EQ(records.size(), 1u);

    patterns.assign(2, TevSaurerNeedlesPattern());
    EXPECT_FALSE(patterns.exp(path.c_str()));
    EXPECT_FALSE(saveSaurerData(path.c_str(), patterns, records));
    EXPECT_EQ(ReadBytes(Path(base + ".NPF")), npf);
    EXPECT_EQ(ReadBytes(Path(base + ".PSR")), psr);
    EXPECT_EQ(Listing().size(), 2u);

    const std::wstring fits = WPath(DesignOfNameLength(259));
    EXPECT_TRUE(patterns.exp(fits.c_str()));
    EXPECT_TRUE(patterns.imp(fits.c_str()));
    EXPECT_TRUE(saveSaurerData(fits.c_str(), patterns, records));
    EXPECT_TRUE(loadSaurerData(fits.c_str(), patterns, records));
}

} // namespace
