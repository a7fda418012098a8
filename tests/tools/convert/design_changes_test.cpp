#include "tools/schiffli/convert/design_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct S {
    int type, x, y, color;
};

Design Make(const std::vector<S>& stitches) {
    Design d;
    for (const S& s : stitches) {
        TevStitch t;
        t.setFlags(static_cast<unsigned char>(s.type));
        t.setPoint(TevCoord<short>(short(s.x), short(s.y)));
        t.setColor(static_cast<unsigned char>(s.color));
        d.add(t);
    }
    return d;
}

std::string Name(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::kMissing:
        return "missing";
    case ChangeKind::kAdded:
        return "added";
    case ChangeKind::kMoved:
        return "moved";
    case ChangeKind::kKind:
        return "kind";
    case ChangeKind::kColor:
        return "colour";
    case ChangeKind::kTooMany:
        return "too many";
    }
    return "?";
}

std::function<void(const DesignChange&)> Listing(std::vector<std::string>& out) {
    return [&out](const DesignChange& c) {
        out.push_back(Name(c.kind) + " " + std::to_string(c.index) + " (type " +
                      std::to_string(c.type) + ")");
    };
}

// "missing 2 (type 3)" for each change, in order; the read-back taken in
// runs of any length gives the same.
std::vector<std::string> Changes(const std::vector<S>& written, const std::vector<S>& back) {
    std::vector<std::string> out;
    CompareDesigns(Make(written), Make(back), Listing(out));
    for (std::size_t n : {1, 2, 3}) {
        std::size_t next = 0;
        Design run;
        const auto more = [&] {
            const std::size_t end = std::min(next + n, back.size());
            run = Make(std::vector<S>(back.begin() + long(next), back.begin() + long(end)));
            next = end;
            return run.length() > 0;
        };
        more();
        std::vector<std::string> inRuns;
        CompareDesigns(Make(written), run, more, Listing(inRuns));
        EXPECT_EQ(inRuns, out) << "runs of " << n;
    }
    return out;
}

// A straight run of ordinary stitches from (0, 0), 10 apart.
std::vector<S> Line(int n, int from = 0) {
    std::vector<S> run;
    for (int i = 0; i < n; ++i)
        run.push_back({0, (from + i) * 10, 0, 0});
    return run;
}

std::vector<S> Join(std::vector<S> a, const std::vector<S>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DesignChanges, AlignsThePointsAndNamesEachDifference) {
    const std::vector<S> zigzag = {{0, 0, 0, 0},   {0, 10, 5, 0}, {0, 0, 10, 0},
                                   {0, 10, 15, 0}, {0, 0, 20, 0}, {0, 10, 25, 0}};
    const struct {
        const char* name;
        std::vector<S> written, back;
        std::vector<std::string> changes;
    } cases[] = {
        {"the same points, with jumps between them read back",
         Line(5),
         {{1, 0, 0, 0},
          {0, 0, 0, 0},
          {1, 5, 0, 0},
          {0, 10, 0, 0},
          {0, 20, 0, 0},
          {0, 30, 0, 0},
          {0, 40, 0, 0}},
         {}},
        {"a stop left out",
         Join(Join(Line(3), {{3, 20, 0, 0}}), Line(3, 3)),
         Join(Line(3), Line(3, 3)),
         {"missing 3 (type 3)"}},
        {"a stitch left out of a zigzag",
         zigzag,
         {{0, 0, 0, 0}, {0, 10, 5, 0}, {0, 10, 15, 0}, {0, 0, 20, 0}, {0, 10, 25, 0}},
         {"missing 2 (type 0)"}},
        {"a stop added where a command was",
         Join(Join(Line(3), {{6, 20, 0, 0}}), Line(3, 3)),
         Join(Join(Line(3), {{2, 20, 0, 1}}), Line(3, 3)),
         {"added 3 (type 6)"}},
        {"a long stitch cut in two",
         {{0, 0, 0, 0}, {0, 200, 0, 0}, {0, 210, 0, 0}},
         {{0, 0, 0, 0}, {0, 100, 0, 0}, {0, 200, 0, 0}, {0, 210, 0, 0}},
         {"added 1 (type 0)"}},
        {"everything after a command shifted alike",
         Join(Join(Line(2), {{4, 500, 500, 0}}), Line(4, 2)),
         Join(Line(2),
              {{0, -480, -500, 0}, {0, -470, -500, 0}, {0, -460, -500, 0}, {0, -450, -500, 0}}),
         {"moved 3 (type 4)", "moved 4 (type 4)", "moved 5 (type 4)", "moved 6 (type 4)"}},
        {"a shift that ends again",
         Join(Line(3), Line(3, 3)),
         Join(Join(Line(3), {{0, 35, 0, 0}, {0, 45, 0, 0}, {0, 55, 0, 0}}), {}),
         {"moved 3 (type 0)", "moved 4 (type 0)", "moved 5 (type 0)"}},
        {"borer holes read as stitches",
         {{0, 0, 0, 0}, {8, 0, 0, 0}, {0, 5, 0, 0}, {0, 10, 0, 0}, {9, 10, 0, 0}, {0, 20, 0, 0}},
         {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 5, 0, 0}, {0, 10, 0, 0}, {1, 10, 0, 0}, {0, 20, 0, 0}},
         {"kind 2 (type 0)", "kind 3 (type 0)"}},
        {"a plain stop read as a colour change",
         Join(Join(Line(2), {{3, 10, 0, 0}}), Line(2, 2)),
         Join(Join(Line(2), {{2, 10, 0, 1}}), {{0, 20, 0, 1}, {0, 30, 0, 1}}),
         {"colour 2 (type 3)", "colour 3 (type 0)", "colour 4 (type 0)"}},
        {"the end of the design missing",
         Line(6),
         Line(4),
         {"missing 4 (type 0)", "missing 5 (type 0)"}},
        {"stitches read back after the end",
         Line(3),
         Line(5),
         {"added 2 (type 0)", "added 2 (type 0)"}},
        {"nothing read back", Line(2), {}, {"missing 0 (type 0)", "missing 1 (type 0)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Changes(c.written, c.back), c.changes) << c.name;
}

// Far more points left out in a row than the look-ahead reaches are still
// points left out, and the rest is found again. The points wander, as in a
// design: on a straight line a gap and a shift look alike.
TEST(DesignChanges, ALongRunLeftOutIsFoundAgainAfterIt) {
    std::vector<S> written;
    for (int i = 0; i < 100; ++i)
        written.push_back({0, i * 10, i * 37 % 23, 0});
    std::vector<S> back(written.begin(), written.begin() + 10);
    back.insert(back.end(), written.begin() + 50, written.end());
    const std::vector<std::string> changes = Changes(written, back);
    std::size_t missing = 0;
    for (const std::string& c : changes)
        missing += c.rfind("missing", 0) == 0;
    EXPECT_EQ(missing, 40u);
    EXPECT_EQ(changes.front(), "missing 10 (type 0)");
    EXPECT_EQ(changes.back(), "missing 49 (type 0)");
}

// A read-back with nothing in its place past the bound is told as that,
// once, and counted no further: any count would be a guess.
TEST(DesignChanges, MoreChangesInARowThanTheBoundAreOneReport) {
    std::vector<S> written, back;
    for (int i = 0; i < 3 * kMaxDesignChanges; ++i) {
        written.push_back({0, i * 10, i * 37 % 23, 0});
        back.push_back({0, i * 10 + 5, i * 41 % 29 + 100, 0});
    }
    EXPECT_EQ(Changes(written, back), std::vector<std::string>{"too many 0 (type 0)"});
}

// Points that differ everywhere at the start, then a design alike: within
// the bound the stretch is aligned as points moved, past it told as too
// many, however far the designs run on alike.
TEST(DesignChanges, AStretchOfMovedPointsIsAlignedUpToTheBound) {
    struct Case {
        int replaced;
        bool tooMany;
    };
    for (const Case c : {Case{300, false}, Case{600, true}}) {
        std::vector<S> written, back;
        for (int i = 0; i < 3 * kMaxDesignChanges; ++i) {
            written.push_back({0, i * 10, i * 37 % 23, 0});
            back.push_back(i < c.replaced ? S{0, i * 10 + 5, i * 41 % 29 + 100, 0}
                                          : written.back());
        }
        std::vector<std::string> expected;
        for (int i = 0; i < c.replaced && !c.tooMany; ++i)
            expected.push_back("moved " + std::to_string(i) + " (type 0)");
        if (c.tooMany)
            expected.push_back("too many 0 (type 0)");
        EXPECT_EQ(Changes(written, back), expected) << c.replaced << " replaced";
    }
}

} // namespace
