#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"
#include "schiffli/schiffli.h"

#include "tests/dst/dst_test_designs.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Where the needle goes down, in order: stitches, and colour changes with
// their colour numbers. Jumps and borer markers only move the frame.
std::vector<DstTestStitch> NeedlePositions(const TevXArray<TevStitch>& list) {
    std::vector<DstTestStitch> out;
    for (const DstTestStitch& s : Listed(list))
        if (s.type == 0 || s.type == 2)
            out.push_back(s);
    return out;
}

// Stitches longer than the shortest a T15 file keeps, some longer than one
// record of either format, jumps, stops and borer sections. Borer holes lie
// within one T15 step of each other, so that the T15 reader gives each back.
TevXArray<TevStitch> MachineDesign(unsigned seed, int sections) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> step(-150, 150), hole(-120, 120), far(-2000, 2000),
        count(1, 12), kind(0, 5);
    TevXArray<TevStitch> list;
    int x = 0, y = 0, color = 0;
    auto add = [&](int type, int dx, int dy) {
        x += dx, y += dy;
        list.add(MakeDesign({{type, x, y, color}})[0]);
    };
    auto stitchStep = [&](std::uniform_int_distribution<int>& d, int& dx, int& dy) {
        do {
            dx = d(rng), dy = d(rng);
        } while (std::abs(dx) < 2 && std::abs(dy) < 2);
    };
    add(0, 0, 0);
    for (int s = 0; s < sections; ++s) {
        int dx = 0, dy = 0;
        switch (kind(rng)) {
        case 0:
            add(1, far(rng), far(rng));
            break;
        case 1:
            color = (color + 1) % 20;
            add(2, 0, 0);
            break;
        case 2:
            add(8, 0, 0);
            for (int n = count(rng); n > 0; --n) {
                stitchStep(hole, dx, dy);
                add(0, dx, dy);
            }
            add(9, 0, 0);
            break;
        default:
            for (int n = count(rng); n > 0; --n) {
                stitchStep(step, dx, dy);
                add(0, dx, dy);
            }
        }
    }
    return list;
}

class DstT15RoundTrip : public TempDirTest {
protected:
    TevXArray<TevStitch> ThroughT15(TevXArray<TevStitch> list) {
        CSaurerFile converter;
        const std::wstring path = WPath("design.t15");
        EXPECT_EQ(converter.Save(path.c_str(), list), 1);
        TevXArray<TevStitch> back;
        EXPECT_EQ(converter.Read(path.c_str(), back), 1);
        return back;
    }

    static TevXArray<TevStitch> ThroughDst(const TevXArray<TevStitch>& list) {
        const Bytes file = EncodeDst(list, "round trip");
        DstDesign design;
        Failure error;
        EXPECT_TRUE(DecodeDst(file.data(), file.size(), design, error)) << error.text;
        return design.stitches;
    }
};

TEST_F(DstT15RoundTrip, DstThroughT15KeepsTheNeedlePositions) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        TevXArray<TevStitch> native = MachineDesign(seed, 60);
        for (int i = 0; i < native.length(); ++i)
            if (native[i].getFlags() >= 8)
                native[i].setFlags(1); // DST has no borer
        const TevXArray<TevStitch> fromDst = ThroughDst(native);
        const TevXArray<TevStitch> again = ThroughDst(ThroughT15(fromDst));
        EXPECT_EQ(NeedlePositions(again), NeedlePositions(fromDst));
        // A jump that does not move is lost in T15, so compare where it ends.
        EXPECT_EQ(again[again.length() - 1].getPoint(), fromDst[fromDst.length() - 1].getPoint());
    }
}

TEST_F(DstT15RoundTrip, T15ThroughDstKeepsTheNeedlePositions) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const TevXArray<TevStitch> fromT15 = ThroughT15(MachineDesign(seed, 60));
        const TevXArray<TevStitch> again = ThroughT15(ThroughDst(fromT15));
        EXPECT_EQ(NeedlePositions(again), NeedlePositions(fromT15));
    }
}

TEST_F(DstT15RoundTrip, WhatEachFormatCannotCarry) {
    // T15 keeps no ordinary stitch of length 1 or less from the last point
    // it wrote, but the first; DST keeps it.
    const TevXArray<TevStitch> shortStitch =
        MakeDesign({{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 20, 1, 0}});
    EXPECT_EQ(NeedlePositions(ThroughDst(shortStitch)), Listed(shortStitch));
    EXPECT_EQ(NeedlePositions(ThroughT15(ThroughDst(shortStitch))),
              (std::vector<DstTestStitch>{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 20, 1, 0}}));

    // A stitch longer than one step: both travel there by jumps and put the
    // needle down once, at its end.
    const TevXArray<TevStitch> longStitch = MakeDesign({{0, 0, 0, 0}, {0, 200, 0, 0}});
    const std::vector<DstTestStitch> travelled = {{0, 0, 0, 0}, {1, 100, 0, 0}, {0, 200, 0, 0}};
    EXPECT_EQ(Listed(ThroughT15(longStitch)), travelled);
    EXPECT_EQ(Listed(ThroughDst(longStitch)), travelled);
    EXPECT_EQ(NeedlePositions(ThroughT15(ThroughDst(longStitch))), NeedlePositions(longStitch));
    EXPECT_EQ(NeedlePositions(ThroughDst(ThroughT15(longStitch))), NeedlePositions(longStitch));

    // DST has no borer: the section comes back as jumps around its holes,
    // and a T15 file written from it drills nothing.
    const TevXArray<TevStitch> borer = MakeDesign(
        {{0, 0, 0, 0}, {8, 0, 0, 0}, {0, 5, 0, 0}, {0, 10, 0, 0}, {9, 10, 0, 0}, {0, 20, 0, 0}});
    const TevXArray<TevStitch> fromT15 = ThroughT15(borer);
    EXPECT_EQ(Listed(fromT15), Listed(borer));
    const std::vector<DstTestStitch> noBorer = Listed(ThroughT15(ThroughDst(fromT15)));
    EXPECT_TRUE(std::none_of(noBorer.begin(), noBorer.end(),
                             [](const DstTestStitch& s) { return s.type == 8 || s.type == 9; }));
    EXPECT_EQ(NeedlePositions(ThroughT15(ThroughDst(fromT15))), NeedlePositions(borer));

    // Neither keeps a stitch's machine record; DST keeps no stop type but the
    // colour change, and T15 gives every design a jump at (0, 0) to start.
    TevXArray<TevStitch> stops = MakeDesign({{0, 10, 0, 0}, {3, 10, 0, 5}, {6, 30, 0, 5}});
    TevSaurer record;
    record.code = 0xF7;
    stops[2].setSaurer(record);
    EXPECT_EQ(Listed(ThroughDst(stops)),
              (std::vector<DstTestStitch>{{0, 10, 0, 0}, {2, 10, 0, 1}, {0, 30, 0, 1}}));
    EXPECT_EQ(ThroughDst(stops)[2].getSaurer().code, 0);
    EXPECT_EQ(Listed(ThroughT15(ThroughDst(stops)))[0], (DstTestStitch{1, 0, 0, 0}));
}

} // namespace
