#include "schiffli/needles/saurer_data.h"
#include "tests/needles/allocation_probe.h"
#include "tests/needles/pattern_bytes.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Records = std::vector<TevSaurerFileRec>;

const Bytes kHeader = Concat({FromHex("60 31 31 01  01 00 00 00"), Bytes(248, 0)});

TevSaurerFileRec Rec(unsigned char value, unsigned char code, short arg1, short arg2) {
    TevSaurerFileRec r;
    r.value = value;
    r.saurer.code = code;
    r.saurer.arg1 = arg1;
    r.saurer.arg2 = arg2;
    return r;
}

// Containers that a load must replace or leave alone.
struct Held {
    TevSaurerNPArray patterns;
    Records records;
    Held() {
        patterns.push_back(MakePattern(8, "AA", 3));
        records.push_back(Rec(9, 9, 9, 9));
    }
    bool Untouched() const {
        return patterns.size() == 1 && ToHex(PatternBytes(patterns[0])) == "AA" &&
               records.size() == 1 && records[0].value == 9;
    }
};

class PsrFileTest : public TempDirTest {
protected:
    std::wstring Design() const { return WPath("rose.pat"); }
    std::filesystem::path PsrFile() const { return Path("rose.PSR"); }
    bool Load(Held& held) const {
        return loadSaurerData(Design().c_str(), held.patterns, held.records);
    }
};

TEST_F(PsrFileTest, EmptyArrayAndListMakeHeaderAndTwoZeroCounts) {
    ASSERT_TRUE(saveSaurerData(Design().c_str(), TevSaurerNPArray(), Records()));
    EXPECT_EQ(ReadBytes(PsrFile()), Concat({kHeader, FromHex("00 00 00 00  00 00 00 00")}));
    Held held;
    ASSERT_TRUE(Load(held));
    EXPECT_TRUE(held.patterns.empty());
    EXPECT_TRUE(held.records.empty());
}

TEST_F(PsrFileTest, DefaultPatternIsStoredWithNeedlesSizeAndBytes) {
    TevSaurerNPArray patterns;
    patterns.resize(1);
    ASSERT_TRUE(saveSaurerData(Design().c_str(), patterns, Records()));
    const Bytes expected =
        Concat({kHeader, FromHex("01 00 00 00  01 00 00 00  F0 03 00 00  7E 00 00 00"),
                Bytes(126, 0), FromHex("00 00 00 00")});
    EXPECT_EQ(ReadBytes(PsrFile()).size(), 402u);
    EXPECT_EQ(ReadBytes(PsrFile()), expected);
}

TEST_F(PsrFileTest, PatternsAreStoredWholeWithFullRapportAndSpareBits) {
    TevSaurerNPArray patterns;
    patterns.push_back(MakePattern(9, "01 FF", 70000));
    patterns.push_back(MakePattern(2000, std::string(250 * 2, 'C'), 2));
    const Records records = {Rec(0xAB, 0x83, 0x1234, -2), Rec(0, 0xFE, 7, 0)};
    ASSERT_TRUE(saveSaurerData(Design().c_str(), patterns, records));
    const Bytes file = ReadBytes(PsrFile());
    const Bytes first(file.begin() + 260, file.begin() + 274);
    EXPECT_EQ(ToHex(first), "70 11 01 00 09 00 00 00 02 00 00 00 01 FF");
    const Bytes tail(file.end() - 16, file.end());
    EXPECT_EQ(ToHex(tail), "02 00 00 00 AB 83 12 34 FF FE 00 FE 00 07 00 00");
    EXPECT_EQ(file.size(), 256u + 4 + 14 + 12 + 250 + 4 + 12);

    Held held;
    ASSERT_TRUE(Load(held));
    ASSERT_EQ(held.patterns.size(), 2u);
    EXPECT_EQ(held.patterns[0].getNumberOfNeedles(), 9u);
    EXPECT_EQ(held.patterns[0].getRapport(), 70000u);
    EXPECT_EQ(ToHex(PatternBytes(held.patterns[0])), "01 FF");
    EXPECT_EQ(held.patterns[1].getNumberOfNeedles(), 2000u);
    EXPECT_EQ(held.patterns[1], patterns[1]);
    ASSERT_EQ(held.records.size(), 2u);
    EXPECT_EQ(held.records[0].value, 0xAB);
    EXPECT_EQ(held.records[0].saurer, records[0].saurer);
    EXPECT_EQ(held.records[1].saurer, records[1].saurer);
}

TEST_F(PsrFileTest, PatternOfNoNeedlesFailsWithoutTouchingTheFile) {
    TevSaurerNPArray patterns;
    patterns.resize(2);
    patterns[1].setNumberOfNeedles(0);
    EXPECT_FALSE(saveSaurerData(Design().c_str(), patterns, Records()));
    EXPECT_TRUE(Listing().empty());
    const Bytes before = FromHex("DE AD");
    WriteBytes(PsrFile(), before);
    EXPECT_FALSE(saveSaurerData(Design().c_str(), patterns, Records()));
    EXPECT_EQ(ReadBytes(PsrFile()), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"rose.PSR"});
    EXPECT_FALSE(saveSaurerData(WPath("missing/rose.pat").c_str(), TevSaurerNPArray(), Records()));
}

TEST_F(PsrFileTest, WrongHeaderLeavesBothContainersAlone) {
    const Bytes counts = FromHex("00 00 00 00  00 00 00 00");
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"other signature", Concat({FromHex("61 31 31 01  01 00 00 00"), Bytes(248, 0), counts})},
        {"version 2", Concat({FromHex("60 31 31 01  02 00 00 00"), Bytes(248, 0), counts})},
        {"short header", Bytes(kHeader.begin(), kHeader.begin() + 255)},
        {"empty file", Bytes()},
    };
    for (const auto& c : cases) {
        WriteBytes(PsrFile(), c.file);
        Held held;
        EXPECT_FALSE(Load(held)) << c.what;
        EXPECT_TRUE(held.Untouched()) << c.what;
    }
    std::filesystem::remove(PsrFile());
    Held held;
    EXPECT_FALSE(Load(held));
    EXPECT_TRUE(held.Untouched());
}

TEST_F(PsrFileTest, CutFileKeepsTheEntriesBeforeTheCut) {
    TevSaurerNPArray patterns;
    patterns.push_back(MakePattern(8, "01"));
    patterns.push_back(MakePattern(8, "02"));
    const Records records = {Rec(1, 1, 1, 1), Rec(2, 2, 2, 2), Rec(3, 3, 3, 3)};
    ASSERT_TRUE(saveSaurerData(Design().c_str(), patterns, records));
    const Bytes whole = ReadBytes(PsrFile());
    const std::size_t recordsAt = 256 + 4 + 2 * 13; // the record count
    const struct {
        const char* what;
        std::size_t length;
        std::size_t patterns, records;
        bool recordsUntouched;
    } cases[] = {
        {"in the pattern count", 258, 1, 1, true},
        {"in the second pattern", 256 + 4 + 13 + 5, 1, 1, true},
        {"in the record count", recordsAt + 2, 2, 1, true},
        {"in the third record", recordsAt + 4 + 2 * 6 + 5, 2, 2, false},
    };
    for (const auto& c : cases) {
        WriteBytes(PsrFile(), Bytes(whole.begin(), whole.begin() + long(c.length)));
        Held held;
        EXPECT_FALSE(Load(held)) << c.what;
        if (c.length > 260)
            ASSERT_EQ(held.patterns.size(), c.patterns) << c.what;
        else
            EXPECT_TRUE(held.Untouched()) << c.what;
        ASSERT_EQ(held.records.size(), c.records) << c.what;
        EXPECT_EQ(held.records[0].value, c.recordsUntouched ? 9 : 1) << c.what;
    }
    WriteBytes(PsrFile(), Concat({whole, FromHex("EE EE EE")})); // bytes after are not read
    Held held;
    EXPECT_TRUE(Load(held));
    EXPECT_EQ(held.records.size(), 3u);
}

// A pattern entry: rapport 1, the needles, the stored size, the bytes.
Bytes Entry(const std::string& needles, const std::string& size, const std::string& bytes) {
    return Concat({FromHex("01 00 00 00"), FromHex(needles), FromHex(size), FromHex(bytes)});
}

TEST_F(PsrFileTest, StoredSizeMustHoldTheNeedlesAndFitInTheFile) {
    const Bytes noRecords = FromHex("00 00 00 00");
    const Bytes onePattern = FromHex("01 00 00 00");
    const struct {
        const char* what;
        Bytes file;
        bool ok;
        std::size_t patterns;
    } cases[] = {
        {"size 0",
         Concat({kHeader, onePattern, Entry("00 00 00 00", "00 00 00 00", ""), noRecords}), false,
         0},
        {"size below the needles",
         Concat({kHeader, onePattern, Entry("09 00 00 00", "01 00 00 00", "FF"), noRecords}), false,
         0},
        {"size above the needles",
         Concat({kHeader, onePattern, Entry("09 00 00 00", "03 00 00 00", "01 02 03"), noRecords}),
         true, 1},
        {"negative counts", Concat({kHeader, FromHex("FF FF FF FF  00 00 00 80")}), true, 0},
    };
    for (const auto& c : cases) {
        WriteBytes(PsrFile(), c.file);
        Held held;
        EXPECT_EQ(Load(held), c.ok) << c.what;
        EXPECT_EQ(held.patterns.size(), c.patterns) << c.what;
    }
    Held held;
    ASSERT_TRUE(Load(held));
    EXPECT_TRUE(held.records.empty());
    WriteBytes(PsrFile(), cases[2].file);
    ASSERT_TRUE(Load(held));
    EXPECT_EQ(ToHex(PatternBytes(held.patterns[0])), "01 02");
    EXPECT_TRUE(held.records.empty());
}

TEST_F(PsrFileTest, SizesAndCountsBeyondTheFileTakeNoMemoryForThem) {
    const Bytes hugePattern = Concat(
        {kHeader, FromHex("01 00 00 00"), Entry("FF FF FF FF", "00 00 00 80", ""), Bytes(28, 0)});
    const Bytes hugeCount =
        Concat({kHeader, FromHex("FF FF FF 7F"), Entry("08 00 00 00", "01 00 00 00", "5A")});
    const Bytes hugeRecords =
        Concat({kHeader, FromHex("00 00 00 00  FF FF FF 7F"), FromHex("01 02 03 04 05 06")});
    ASSERT_EQ(hugePattern.size(), 300u);
    const struct {
        const char* what;
        Bytes file;
        std::size_t patterns, records;
    } cases[] = {
        {"a 2 GB pattern in 300 bytes", hugePattern, 0, 1},
        {"two billion patterns, one there", hugeCount, 1, 1},
        {"two billion records, one there", hugeRecords, 0, 1},
    };
    for (const auto& c : cases) {
        WriteBytes(PsrFile(), c.file);
        Held held;
        allocation_probe::Reset();
        EXPECT_FALSE(Load(held)) << c.what;
        EXPECT_LT(allocation_probe::Largest(), std::size_t(1) << 16) << c.what;
        EXPECT_EQ(held.patterns.size(), c.patterns) << c.what;
        EXPECT_EQ(held.records.size(), c.records) << c.what;
    }
}

TEST(TevSaurerFileRecTest, CopiesCarryValueAndRecord) {
    const TevSaurerFileRec r = Rec(7, 0xF8, -1, 300);
    TevSaurerFileRec copy(r);
    TevSaurerFileRec assigned;
    EXPECT_EQ(assigned.value, 0);
    EXPECT_EQ(assigned.saurer, TevSaurer());
    assigned = r;
    for (const TevSaurerFileRec* c : {&copy, &assigned}) {
        EXPECT_EQ(c->value, 7);
        EXPECT_EQ(c->saurer, r.saurer);
    }
}

TEST(TevSaurerFileHeaderTest, AssignmentCopiesAll256Bytes) {
    TevSaurerFileHeader a{};
    for (int i = 0; i < 256; ++i)
        a.data[i] = static_cast<unsigned char>(i);
    TevSaurerFileHeader b{};
    b = a;
    EXPECT_EQ(Bytes(b.data, b.data + 256), Bytes(a.data, a.data + 256));
    b.data[0] = 0x60;
    b.data[1] = 0x31;
    b.data[2] = 0x31;
    b.data[3] = 0x01;
    EXPECT_EQ(b.signature, 20001120u); // the words read as the file's little-endian words
}

} // namespace
