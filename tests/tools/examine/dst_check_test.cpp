#include "schiffli/dst/dst_layout.h"
#include "schiffli/dst/dst_writer.h"
#include "tools/schiffli/examine/dst_check.h"
#include "tools/schiffli/examine/finding_report.h"

#include "tests/dst/dst_test_designs.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// As check prints them; they must come in the order of their offsets.
std::vector<std::string> Findings(const Bytes& file) {
    std::vector<std::string> out;
    std::uint64_t last = 0;
    CheckDst(file.data(), file.size(), [&](const Finding& f) {
        EXPECT_GE(f.offset, last) << f.message;
        last = f.offset;
        out.push_back(std::to_string(f.offset) + "  " + LevelName(f.level) + "  " + f.message);
    });
    return out;
}

// Stitch to (10, 0), colour change, jump to (10, -20) in design terms.
Bytes CleanFile() {
    return EncodeDst(MakeDesign({{0, 10, 0, 0}, {2, 10, 0, 0}, {1, 10, -20, 0}}), "a");
}

Bytes HeaderOfCleanFile() {
    const Bytes file = CleanFile();
    return Bytes(file.begin(), file.begin() + kDstHeaderSize);
}

void Put(Bytes& file, std::size_t offset, const std::string& text) {
    std::copy(text.begin(), text.end(), file.begin() + long(offset));
}

TEST(DstCheck, AFileOfOurWriterIsClean) {
    EXPECT_TRUE(Findings(CleanFile()).empty());
}

TEST(DstCheck, RandomDesignsOfOurWriterAreClean) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Bytes file =
            EncodeDst(RandomDesign(seed, 300, {0, 0, 0, 0, 1, 2, 3, 4, 6, 8, 9}), "r");
        EXPECT_EQ(Findings(file), std::vector<std::string>{});
    }
}

TEST(DstCheck, RandomBytesAreCheckedWithoutHarm) {
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 4000);
    const Bytes header = HeaderOfCleanFile();
    for (int round = 0; round < 300; ++round) {
        Bytes file(static_cast<std::size_t>(size(rng)));
        for (unsigned char& b : file)
            b = static_cast<unsigned char>(byte(rng));
        if (round % 2)
            std::copy_n(header.begin(), std::min(file.size(), kDstHeaderSize), file.begin());
        Findings(file);
    }
}

TEST(DstCheck, HeaderValuesThatDisagreeWithTheRecords) {
    Bytes file = CleanFile();
    Put(file, 23, "      5"); // ST: three records and the end record
    Put(file, 34, "  0");     // CO: one
    Put(file, 87, "-   20");  // AY: the jump went up by 20
    Put(file, 41, "  1x0");   // +X: unreadable
    const std::vector<std::string> expected = {
        "20  note  header field ST: says 5, the records give 3 (4 with the end record)",
        "31  note  header field CO: says 0, the records give 1",
        "38  note  header field +X: is missing or unreadable",
        "84  note  header field AY: says -20, the records give 20",
    };
    EXPECT_EQ(Findings(file), expected);
}

TEST(DstCheck, StitchCountWithOrWithoutTheEndRecordIsNoNote) {
    for (const char* count : {"      3", "      4"}) {
        Bytes file = CleanFile();
        Put(file, 23, count);
        EXPECT_EQ(Findings(file), std::vector<std::string>{}) << count;
    }
}

// Another program's header: a label of 20 characters pushes every later
// field 4 bytes on; each is found behind its CR.
TEST(DstCheck, FieldsBehindALongLabelAreFound) {
    const Bytes clean = CleanFile();
    std::string header = "LA:twenty character nam\r"
                         "ST:      4\rCO:  1\r+X:   10\r-X:    0\r+Y:   20\r-Y:    0\r"
                         "AX:+   10\rAY:+   20\rMX:+    0\rMY:+    0\rPD:******\r\x1a";
    header.resize(kDstHeaderSize, ' ');
    Bytes file(header.begin(), header.end());
    file.insert(file.end(), clean.begin() + kDstHeaderSize, clean.end());
    EXPECT_EQ(Findings(file), std::vector<std::string>{});
    Put(file, 40, "2"); // CO:, 4 bytes behind its usual place
    EXPECT_EQ(Findings(file),
              std::vector<std::string>{"35  note  header field CO: says 2, the records give 1"});
}

// Fields in another order than ours are noted in the order they stand.
TEST(DstCheck, NotesOfFieldsInAnotherOrderComeByOffset) {
    const Bytes clean = CleanFile();
    std::string header = "LA:x\rCO:  5\rST:      9\r\x1a";
    header.resize(kDstHeaderSize, ' ');
    Bytes file(header.begin(), header.end());
    file.insert(file.end(), clean.begin() + kDstHeaderSize, clean.end());
    const std::vector<std::string> found = Findings(file);
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[0], "5  note  header field CO: says 5, the records give 1");
    EXPECT_EQ(found[1],
              "12  note  header field ST: says 9, the records give 3 (4 with the end record)");
}

// CO: has three digits and ST: seven; a larger count is written as the
// largest that fits, which check takes for "at least".
TEST(DstCheck, CountsBeyondTheirFieldAreWrittenAsItsLargest) {
    TevXArray<TevStitch> design = MakeDesign({{0, 10, 0, 0}});
    for (int i = 0; i < 1000; ++i)
        design.add(MakeDesign({{2, 10, 0, 0}})[0]);
    Bytes file = EncodeDst(design, "many");
    EXPECT_EQ(std::string(file.begin() + 31, file.begin() + 37), "CO:999");
    EXPECT_EQ(Findings(file), std::vector<std::string>{});
    Put(file, 34, "998");
    EXPECT_EQ(Findings(file), std::vector<std::string>{
                                  "31  note  header field CO: says 998, the records give 1000"});
}

TEST(DstCheck, GarbageHeaderIsOneFinding) {
    Bytes file = CleanFile();
    std::fill(file.begin(), file.begin() + kDstHeaderSize, 'x');
    EXPECT_EQ(Findings(file),
              std::vector<std::string>{
                  "0  problem  no DST header: none of its fields is where it belongs"});
}

TEST(DstCheck, RecordsAndTheirEnd) {
    const Bytes header = HeaderOfCleanFile();
    const struct {
        const char* what;
        const char* records;
        std::vector<std::string> findings;
    } cases[] = {
        {"unused bits",
         "05 00 03  00 00 C3  53 A0 83  00 00 F3",
         {"518  problem  record has bits set that no move uses"}},
        {"no end record", "05 00 03  00 00 C3  50 A0 83", {"521  problem  no end record"}},
        {"partial record",
         "05 00 03  00 00 C3  50 A0 83  05",
         {"521  problem  no end record", "521  problem  1 byte, too few for a whole record"}},
        {"bytes behind the end",
         "05 00 03  00 00 C3  50 A0 83  00 00 F3  1A",
         {"524  note  1 byte behind the end record"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Findings(Concat({header, FromHex(c.records)})), c.findings);
    }
}

TEST(DstCheck, ShortFilesEmptyDesignsAndRunawayMoves) {
    EXPECT_EQ(Findings(Bytes(100, ' ')),
              std::vector<std::string>{"0  problem  shorter than the 512-byte DST header"});
    EXPECT_EQ(Findings(EncodeDst(MakeDesign({}), "")),
              std::vector<std::string>{"512  problem  no stitch records behind the DST header"});
    const Bytes header = HeaderOfCleanFile();
    EXPECT_EQ(Findings(Concat({header, Repeat(FromHex("A5 05 07"), 300)})),
              std::vector<std::string>{
                  "1322  problem  record moves beyond the design's coordinate range"});
}

} // namespace
