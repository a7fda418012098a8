#include "schiffli/needles/needles_pattern_array.h"
#include "tests/needles/pattern_bytes.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// One record: the rapport's two bytes in hex, then the 126 needle bytes.
Bytes Record(const std::string& rapport, const Bytes& needles) {
    return Concat({FromHex(rapport), needles});
}

TevSaurerNPArray Patterns(std::size_t count, const TevSaurerNeedlesPattern& p = {}) {
    TevSaurerNPArray a;
    a.resize(count, p);
    return a;
}

const Bytes kAllOff(126, 0x00);
const Bytes kAllOn(126, 0xFF);

class NpfFileTest : public TempDirTest {
protected:
    // The host names the design; the file sits beside it as rose.NPF.
    std::wstring Design() const { return WPath("rose.pat"); }
    std::filesystem::path NpfFile() const { return Path("rose.NPF"); }
};

TEST_F(NpfFileTest, FewerThanTwoPatternsWriteAllOffAndAllOnAndKeepTheArray) {
    const Bytes fixed = Concat({Record("00 01", kAllOff), Record("00 01", kAllOn)});
    TevSaurerNPArray empty;
    ASSERT_TRUE(empty.exp(Design().c_str()));
    EXPECT_EQ(ReadBytes(NpfFile()), fixed);
    EXPECT_TRUE(empty.empty());

    // The host's one pattern stays what it was, not a default pattern.
    TevSaurerNPArray one;
    one.push_back(MakePattern(16, "12 34", 70000));
    ASSERT_TRUE(one.exp(Design().c_str()));
    EXPECT_EQ(ReadBytes(NpfFile()), fixed);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(ToHex(PatternBytes(one[0])), "12 34");
    EXPECT_EQ(one[0].getNumberOfNeedles(), 16u);
    EXPECT_EQ(one[0].getRapport(), 70000u);
}

TEST_F(NpfFileTest, RecordsHoldSixteenBitRapportAndTheFirst1008Needles) {
    TevSaurerNPArray a = Patterns(2);
    a[0].setRapport(0x0102);
    a[0].setNeedle(0, 1);
    a[0].setNeedle(1007, 1);
    a[1].setRapport(70000);
    a[1].setNumberOfNeedles(2000);
    a[1].setNeedle(1008, 1); // beyond what a record holds
    a[1].setNeedle(9, 1);
    ASSERT_TRUE(a.exp(Design().c_str()));
    Bytes first = kAllOff;
    first[0] = 0x01;
    first[125] = 0x80;
    Bytes second = kAllOff;
    second[1] = 0x02;
    EXPECT_EQ(ReadBytes(NpfFile()), Concat({Record("01 02", first), Record("11 70", second)}));

    TevSaurerNPArray back;
    ASSERT_TRUE(back.imp(Design().c_str()));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], a[0]);
    EXPECT_EQ(back[0].getRapport(), 0x0102u);
    EXPECT_EQ(back[1].getNumberOfNeedles(), 1008u);
    EXPECT_EQ(back[1].getRapport(), 0x1170u);
    EXPECT_EQ(PatternBytes(back[1]), second);
}

TEST_F(NpfFileTest, PatternUnder1001NeedlesFailsWithoutTouchingTheFile) {
    TevSaurerNPArray a = Patterns(3);
    a[1].setNumberOfNeedles(1000);
    // No file before: none after, and no temporary file either.
    EXPECT_FALSE(a.exp(Design().c_str()));
    EXPECT_TRUE(Listing().empty());

    const Bytes before = FromHex("DE AD");
    WriteBytes(NpfFile(), before);
    EXPECT_FALSE(a.exp(Design().c_str()));
    EXPECT_EQ(ReadBytes(NpfFile()), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"rose.NPF"});
    EXPECT_EQ(a[1].getNumberOfNeedles(), 1000u);

    a[1].setNumberOfNeedles(1001);
    EXPECT_TRUE(a.exp(Design().c_str()));
    EXPECT_EQ(ReadBytes(NpfFile()).size(), 3u * 128u);
}

TEST_F(NpfFileTest, TargetThatCannotBeWrittenFailsAndCreatesNothing) {
    TevSaurerNPArray one = Patterns(1);
    one[0].setRapport(5);
    EXPECT_FALSE(one.exp(WPath("missing/rose.pat").c_str()));
    EXPECT_TRUE(Listing().empty());
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].getRapport(), 5u);
}

TEST_F(NpfFileTest, ImportReadsWholeRecordsAndReplacesTheArray) {
    Bytes third = kAllOn;
    third[0] = 0x0F;
    const Bytes file =
        Concat({Record("00 01", kAllOff), Record("FF FF", kAllOn), Record("12 34", third)});
    const struct {
        const char* what;
        std::size_t length;
        bool ok;
        std::size_t patterns;
    } cases[] = {
        {"three records", 384, true, 3},
        {"cut in the third record", 300, false, 2},
        {"cut in the rapport", 257, false, 2},
        {"one record", 128, true, 1},
        {"empty file", 0, true, 0},
    };
    for (const auto& c : cases) {
        WriteBytes(NpfFile(), Bytes(file.begin(), file.begin() + long(c.length)));
        TevSaurerNPArray a = Patterns(4, MakePattern(8, "AA"));
        EXPECT_EQ(a.imp(Design().c_str()), c.ok) << c.what;
        ASSERT_EQ(a.size(), c.patterns) << c.what;
        for (const TevSaurerNeedlesPattern& p : a)
            EXPECT_EQ(p.getNumberOfNeedles(), 1008u) << c.what;
    }
    WriteBytes(NpfFile(), file);
    TevSaurerNPArray a;
    ASSERT_TRUE(a.imp(WPath("rose").c_str())); // any extension names the same file
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].getRapport(), 65535u);
    EXPECT_EQ(a[2].getRapport(), 0x1234u);
    EXPECT_EQ(PatternBytes(a[2]), third);
}

TEST_F(NpfFileTest, MissingFileLeavesTheArrayAlone) {
    TevSaurerNPArray a = Patterns(2, MakePattern(8, "AA"));
    EXPECT_FALSE(a.imp(Design().c_str()));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(ToHex(PatternBytes(a[1])), "AA");
}

} // namespace
