#if defined(_WIN32)

#include "schiffli/schiffli.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Accented Latin and CJK, with a blank: none of it survives a narrow code page.
const wchar_t kWideFolder[] = L"Stickerei \u00c4rmel \u00e9t\u00e9 \u523a\u7e4d";

class WidePathsApiWin32Test : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(Dir() / kWideFolder);
    }
    // The same file name in a plain folder and in the wide one.
    std::wstring Plain(const std::wstring& name) const { return (Dir() / name).wstring(); }
    std::wstring InWideFolder(const std::wstring& name) const {
        return (Dir() / kWideFolder / name).wstring();
    }
};

TevXArray<TevStitch> Design() {
    TevXArray<TevStitch> list;
    const short points[][2] = {{0, 0}, {40, 10}, {80, -30}, {20, 60}};
    for (const auto& p : points) {
        TevStitch s;
        s.setPoint(TevCoord<short>(p[0], p[1]));
        list.add(s);
    }
    return list;
}

// A machine file under a wide name holds and gives back exactly what it does
// under a plain one.
TEST_F(WidePathsApiWin32Test, MachineFilesAreSavedAndReadUnderWideNames) {
    for (const wchar_t* name : {L"Rose \u00fc\u8a2d\u8a08.t15", L"Rose \u00fc\u8a2d\u8a08.pat"}) {
        CSaurerFile converter;
        auto design = Design();
        ASSERT_EQ(converter.Save(Plain(name).c_str(), design), 1) << name;
        ASSERT_EQ(converter.Save(InWideFolder(name).c_str(), design), 1) << name;
        EXPECT_EQ(ReadBytes(InWideFolder(name)), ReadBytes(Plain(name))) << name;
        TevXArray<TevStitch> plain, wide;
        EXPECT_EQ(converter.Read(Plain(name).c_str(), plain), 1) << name;
        EXPECT_EQ(converter.Read(InWideFolder(name).c_str(), wide), 1) << name;
        ASSERT_EQ(wide.length(), plain.length()) << name;
        for (int i = 0; i < plain.length(); ++i)
            EXPECT_EQ(wide[i], plain[i]) << name << " stitch " << i;
    }
}

TevSaurerNPArray Patterns() {
    TevSaurerNPArray patterns;
    patterns.resize(3);
    patterns[1].setNeedle(7, 1);
    patterns[1].setRapport(0x0102);
    patterns[2].invert();
    return patterns;
}

// The needle-pattern file and the design data file sit beside a design with
// a wide name, under that name.
TEST_F(WidePathsApiWin32Test, PatternAndDataFilesAreSavedAndReadUnderWideNames) {
    const std::wstring design = L"Rose \u00fc\u8a2d\u8a08.pat";
    const TevSaurerNPArray patterns = Patterns();
    TevSaurerNPArray npf = patterns;
    ASSERT_TRUE(npf.exp(Plain(design).c_str()));
    ASSERT_TRUE(npf.exp(InWideFolder(design).c_str()));
    const std::wstring npfName = L"Rose \u00fc\u8a2d\u8a08.NPF";
    EXPECT_EQ(ReadBytes(InWideFolder(npfName)), ReadBytes(Plain(npfName)));
    TevSaurerNPArray npfBack;
    ASSERT_TRUE(npfBack.imp(InWideFolder(design).c_str()));
    EXPECT_TRUE(npfBack == patterns);

    std::vector<TevSaurerFileRec> records(2);
    records[1].value = 9;
    records[1].saurer.code = 0x81;
    records[1].saurer.arg1 = -3;
    ASSERT_TRUE(saveSaurerData(Plain(design).c_str(), patterns, records));
    ASSERT_TRUE(saveSaurerData(InWideFolder(design).c_str(), patterns, records));
    const std::wstring psrName = L"Rose \u00fc\u8a2d\u8a08.PSR";
    EXPECT_EQ(ReadBytes(InWideFolder(psrName)), ReadBytes(Plain(psrName)));
    TevSaurerNPArray psrPatterns;
    std::vector<TevSaurerFileRec> psrRecords;
    ASSERT_TRUE(loadSaurerData(InWideFolder(design).c_str(), psrPatterns, psrRecords));
    EXPECT_TRUE(psrPatterns == patterns);
    ASSERT_EQ(psrRecords.size(), records.size());
    EXPECT_EQ(psrRecords[1].value, 9);
    EXPECT_EQ(psrRecords[1].saurer, records[1].saurer);
}

} // namespace

#endif
