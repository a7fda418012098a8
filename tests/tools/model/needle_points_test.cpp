#include "tools/schiffli/model/needle_points.h"

#include "tests/support/test_files.h"
#include "tests/tools/render/render_test_support.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// A needle point as the tests compare it; the stitch index apart, since a
// file read back numbers its stitches differently.
struct Seen {
    NeedleKind kind;
    int x, y, color;
    LineKind line;
    int fromX, fromY, lineColor;

    bool operator==(const Seen& o) const {
        return kind == o.kind && x == o.x && y == o.y && color == o.color && line == o.line &&
               fromX == o.fromX && fromY == o.fromY && lineColor == o.lineColor;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "kind " << int(s.kind) << " at (" << s.x << ", " << s.y << ") colour "
               << s.color << ", line " << int(s.line) << " from (" << s.fromX << ", " << s.fromY
               << ") colour " << s.lineColor;
}

std::vector<Seen> Walk(const TevXArray<TevStitch>& design, double limit = kDefaultFloatLimit) {
    std::vector<Seen> out;
    NeedlePointWalk walk(design, limit);
    for (NeedlePoint p; walk.Next(p);)
        out.push_back({p.kind, p.point.x, p.point.y, p.color, p.line, p.from.x, p.from.y,
                       p.lineColor});
    return out;
}

constexpr NeedleKind kStitch = NeedleKind::Stitch;
constexpr NeedleKind kStop = NeedleKind::Stop;
constexpr NeedleKind kHole = NeedleKind::Hole;
constexpr LineKind kNone = LineKind::None;
constexpr LineKind kStitched = LineKind::Stitched;
constexpr LineKind kTravel = LineKind::Travel;
constexpr LineKind kBorer = LineKind::Borer;

struct Case {
    const char* name;
    TevXArray<TevStitch> design;
    std::vector<Seen> expected;
};

TEST(NeedlePoints, DesignsAsTheNeedleSeesThem) {
    const Case cases[] = {
        {"a run: each stitch reached from the one before",
         MakeDesign({{0, 0, 0}, {0, 30, 0}, {0, 30, 40}}),
         {{kStitch, 0, 0, 0, kNone, 0, 0, 0},
          {kStitch, 30, 0, 0, kStitched, 0, 0, 0},
          {kStitch, 30, 40, 0, kStitched, 30, 0, 0}}},
        {"jumps before a stitch are frame travel: one straight line",
         MakeDesign({{1, 0, 0}, {0, 10, 10}, {1, 70, 10}, {1, 130, 10}, {0, 160, 10}}),
         {{kStitch, 10, 10, 0, kNone, 0, 0, 0}, {kStitch, 160, 10, 0, kStitched, 10, 10, 0}}},
        {"longer than the limit is travel, exactly the limit is not",
         MakeDesign({{0, 0, 0}, {0, 120, 160}, {1, 200, 300}, {0, 120, 361}}),
         {{kStitch, 0, 0, 0, kNone, 0, 0, 0},
          {kStitch, 120, 160, 0, kStitched, 0, 0, 0},
          {kStitch, 120, 361, 0, kTravel, 120, 160, 0}}},
        {"a stop is reached in the old thread and left in the new one",
         MakeDesign({{0, 0, 0}, {0, 50, 0}, {2, 60, 0, 1}, {0, 60, 50, 1}}),
         {{kStitch, 0, 0, 0, kNone, 0, 0, 0},
          {kStitch, 50, 0, 0, kStitched, 0, 0, 0},
          {kStop, 60, 0, 1, kStitched, 50, 0, 0},
          {kStitch, 60, 50, 1, kStitched, 60, 0, 1}}},
        {"holes: borer lines within a section, the thread passes over it",
         MakeDesign({{0, 0, 0},
                     {1, 20, 0},
                     {8, 20, 0},
                     {0, 30, 0},
                     {0, 30, 10},
                     {9, 20, 0},
                     {8, 50, 0},
                     {0, 50, 0},
                     {9, 50, 0},
                     {0, 40, 0}}),
         {{kStitch, 0, 0, 0, kNone, 0, 0, 0},
          {kHole, 30, 0, 0, kNone, 0, 0, 0},
          {kHole, 30, 10, 0, kBorer, 30, 0, 0},
          {kHole, 50, 0, 0, kNone, 0, 0, 0},
          {kStitch, 40, 0, 0, kStitched, 0, 0, 0}}},
        {"commands and any other type only move the frame",
         MakeDesign({{0, 0, 0}, {4, 5, 5}, {6, 9, 9}, {7, 300, 300}, {0, 10, 0}}),
         {{kStitch, 0, 0, 0, kNone, 0, 0, 0}, {kStitch, 10, 0, 0, kStitched, 0, 0, 0}}},
        {"stop types 2 and 3, and a stop first", MakeDesign({{3, 5, 0}, {2, 5, 0, 3}}),
         {{kStop, 5, 0, 0, kNone, 0, 0, 0}, {kStop, 5, 0, 3, kStitched, 5, 0, 0}}},
        {"the longest lines: corner to corner is exact in 16 bits",
         MakeDesign({{0, -32768, -32768}, {0, 32767, 32767}}),
         {{kStitch, -32768, -32768, 0, kNone, 0, 0, 0},
          {kStitch, 32767, 32767, 0, kTravel, -32768, -32768, 0}}},
        {"nothing but jumps has no needle point", MakeDesign({{1, 0, 0}, {1, 9, 9}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Walk(c.design), c.expected);
    }
}

// Three jumps or more between needle points are a trim: the line across it
// is travel however short, and names the first jump of the run.
TEST(NeedlePoints, ARunOfJumpsIsATrim) {
    const struct {
        const char* name;
        TevXArray<TevStitch> design;
        LineKind line; // of the last needle point
        int trimStart;
    } cases[] = {
        {"two jumps are travel of the frame only",
         MakeDesign({{0, 0, 0}, {1, 5, 0}, {1, 10, 0}, {0, 10, 0}}), kStitched, -1},
        {"three jumps on the spot",
         MakeDesign({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 4, 0}}), kTravel, 1},
        {"a command inside the run does not end it",
         MakeDesign({{0, 0, 0}, {0, 3, 0}, {1, 5, 0}, {4, 5, 0}, {1, 6, 0}, {1, 7, 0}, {0, 8, 0}}),
         kTravel, 2},
        {"a trim before a colour stop",
         MakeDesign({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0, 1}}), kTravel, 1},
        {"a stitch between two jumps and one jump breaks the run",
         MakeDesign({{0, 0, 0}, {1, 5, 0}, {1, 6, 0}, {0, 6, 0}, {1, 7, 0}, {0, 8, 0}}), kStitched,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NeedlePointWalk walk(c.design);
        NeedlePoint p, last;
        while (walk.Next(p))
            last = p;
        EXPECT_EQ(last.line, c.line);
        EXPECT_EQ(last.trimStart, c.trimStart);
    }
    // Jumps before the first needle point lead to no line and are no trim.
    const TevXArray<TevStitch> jumpsFirst =
        MakeDesign({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    NeedlePointWalk start(jumpsFirst);
    NeedlePoint first;
    ASSERT_TRUE(start.Next(first));
    EXPECT_EQ(first.line, kNone);
    EXPECT_EQ(first.trimStart, -1);
}

TEST(NeedlePoints, TheLimitIsTheCallersAndTheLengthExact) {
    const TevXArray<TevStitch> design = MakeDesign({{0, 0, 0}, {0, 30, 40}});
    EXPECT_EQ(Walk(design, 50)[1].line, kStitched);
    EXPECT_EQ(Walk(design, 49.9)[1].line, kTravel);

    NeedlePointWalk walk(design);
    NeedlePoint p;
    ASSERT_TRUE(walk.Next(p));
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(p.LineLength(), 0);
    ASSERT_TRUE(walk.Next(p));
    EXPECT_EQ(p.index, 1);
    EXPECT_DOUBLE_EQ(p.LineLength(), 50);
    EXPECT_FALSE(walk.Next(p));
}

class NeedlePointsOfT15 : public TempDirTest {};

// The T15 writer travels a long stitch by jump steps and lowers the needle
// at its end; read back, the file has the same needle points as the design.
TEST_F(NeedlePointsOfT15, ALongStitchWrittenAsStepsReadsBackAsOneLine) {
    TevXArray<TevStitch> design = MakeDesign({{0, 0, 0},
                                              {0, 50, 0},
                                              {0, 550, 300},
                                              {0, 560, 300},
                                              {1, 1500, 300},
                                              {0, 1500, 320},
                                              {2, 1500, 320, 1},
                                              {0, 1000, -400, 1}});
    CSaurerFile converter;
    const std::wstring path = WPath("long.t15");
    ASSERT_EQ(converter.Save(path.c_str(), design), 1);
    TevXArray<TevStitch> back;
    ASSERT_EQ(converter.Read(path.c_str(), back), 1);
    EXPECT_GT(back.length(), design.length());
    EXPECT_EQ(Walk(back), Walk(design));
}

} // namespace
