#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"

#include "tests/dst/dst_test_designs.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <random>

namespace {

Bytes Header() {
    const DstHeaderBytes h = FormatDstHeader(DstHeader{});
    return Bytes(h.begin(), h.end());
}

struct ReadOutcome {
    bool ok;
    Failure failure;
    std::vector<DstTestStitch> stitches;
};

// The file read in runs of n stitches, each run let go once listed.
ReadOutcome ReadInRuns(const Bytes& file, int n) {
    DstStitchRuns runs(file.data(), file.size());
    ReadOutcome r{true, {}, {}};
    TevXArray<TevStitch> run;
    while (r.ok && !runs.Done()) {
        run.clear();
        r.ok = runs.Next(run, n, r.failure);
        EXPECT_LE(run.length(), n);
        const std::vector<DstTestStitch> listed = Listed(run);
        r.stitches.insert(r.stitches.end(), listed.begin(), listed.end());
    }
    return r;
}

// Every case reads alike whole and in runs: the stitches, or the refusal.
ReadOutcome Read(const Bytes& file) {
    DstDesign design;
    ReadOutcome r;
    r.ok = DecodeDst(file.data(), file.size(), design, r.failure);
    r.stitches = Listed(design.stitches);
    for (int n : {1, 2}) {
        const ReadOutcome runs = ReadInRuns(file, n);
        EXPECT_EQ(runs.ok, r.ok) << "runs of " << n;
        EXPECT_EQ(runs.failure.text, r.failure.text) << "runs of " << n;
        EXPECT_EQ(runs.failure.kind, r.failure.kind) << "runs of " << n;
        if (r.ok) {
            EXPECT_EQ(runs.stitches, r.stitches) << "runs of " << n;
        }
    }
    return r;
}

TEST(DstBadInput, FilesWithoutAWholeHeaderOrAnyRecordAreRefused) {
    const Bytes header = Header();
    const struct {
        const char* what;
        Bytes file;
        const char* error;
    } cases[] = {
        {"empty", {}, "shorter than the 512-byte DST header"},
        {"one byte", {'L'}, "shorter than the 512-byte DST header"},
        {"511 bytes", Bytes(header.begin(), header.end() - 1),
         "shorter than the 512-byte DST header"},
        {"header only", Header(), "no stitch records behind the DST header"},
        {"header and end", Concat({Header(), FromHex("00 00 F3")}),
         "no stitch records behind the DST header"},
        {"header and a partial record", Concat({Header(), FromHex("05 00")}),
         "no stitch records behind the DST header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadOutcome r = Read(c.file);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failure.text, c.error);
        EXPECT_EQ(r.failure.kind, FailureKind::Damaged);
        EXPECT_TRUE(r.stitches.empty());
    }
}

TEST(DstBadInput, RecordsAreTheTruthWhateverTheHeaderSays) {
    const Bytes records = FromHex("05 00 03  05 00 83  00 00 F3");
    const std::vector<DstTestStitch> expected = {{0, 10, 0, 0}, {1, 20, 0, 0}};
    for (unsigned char fill : Bytes{'x', 0x00, 0x0D, 0x1A, 0xFF}) {
        SCOPED_TRACE(int(fill));
        const ReadOutcome r = Read(Concat({Bytes(kDstHeaderSize, fill), records}));
        EXPECT_TRUE(r.ok) << r.failure.text;
        EXPECT_EQ(r.stitches, expected);
    }
}

TEST(DstBadInput, HowTheRecordsEnd) {
    const struct {
        const char* what;
        const char* records;
        std::vector<DstTestStitch> stitches;
    } cases[] = {
        {"no end record", "05 00 03  05 00 03", {{0, 10, 0, 0}, {0, 20, 0, 0}}},
        {"partial last record", "05 00 03  05 00", {{0, 10, 0, 0}}},
        {"records behind the end", "05 00 03  00 00 F3  05 00 03", {{0, 10, 0, 0}}},
        {"unused bits set", "07 00 03  C0 00 00", {{0, 9, 0, 0}, {0, 9, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadOutcome r = Read(Concat({Header(), FromHex(c.records)}));
        EXPECT_TRUE(r.ok) << r.failure.text;
        EXPECT_EQ(r.stitches, c.stitches);
    }
}

TEST(DstBadInput, MovesBeyondTheDesignRangeAreRefused) {
    // 271 * 121 = 32791 passes 32767 in x; in y, DST 32768 would be design -32768,
    // but DST -32768 would be design 32768.
    const struct {
        const char* what;
        Bytes record;
        int count;
        bool ok;
    } cases[] = {
        {"x beyond", FromHex("A5 05 07"), 271, false}, // +121, 0
        {"x at the edge", FromHex("A5 05 07"), 270, true},
        {"y up to design -32670", FromHex("A0 A0 23"), 270, true}, // 0, +121
        {"y down beyond", FromHex("50 50 13"), 271, false},        // 0, -121
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadOutcome r = Read(Concat({Header(), Repeat(c.record, c.count)}));
        EXPECT_EQ(r.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.failure.text, "the record at offset " +
                                   std::to_string(kDstHeaderSize + 3 * (c.count - 1)) +
                                   " moves beyond the design's coordinate range");
            EXPECT_TRUE(r.stitches.empty());
        }
    }
}

// Needle positions of a list: where stitches and colour changes are.
std::vector<DstTestStitch> NeedleDown(const std::vector<DstTestStitch>& stitches) {
    std::vector<DstTestStitch> out;
    for (const DstTestStitch& s : stitches)
        if (s.type != 1)
            out.push_back(s);
    return out;
}

TEST(DstBadInput, RandomBytesReadWithoutHarmAndWriteBackTheSameNeedlePositions) {
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 4000);
    const Bytes header = Header();
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Bytes file(static_cast<std::size_t>(size(rng)));
        for (unsigned char& b : file)
            b = static_cast<unsigned char>(byte(rng));
        if (round % 2)
            std::copy_n(header.begin(), std::min(file.size(), kDstHeaderSize), file.begin());
        DstDesign design;
        Failure failure;
        if (!DecodeDst(file.data(), file.size(), design, failure)) {
            EXPECT_FALSE(failure.text.empty());
            EXPECT_EQ(failure.kind, FailureKind::Damaged);
            EXPECT_EQ(design.stitches.length(), 0);
            continue;
        }
        const ReadOutcome again = Read(EncodeDst(design.stitches, design.label));
        ASSERT_TRUE(again.ok) << again.failure.text;
        EXPECT_EQ(NeedleDown(again.stitches), NeedleDown(Listed(design.stitches)));
    }
}

} // namespace
