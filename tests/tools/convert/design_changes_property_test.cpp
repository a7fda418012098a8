#include "schiffli/codec/stitch_type.h"
#include "tests/support/test_files.h"
#include "tools/schiffli/convert/design_changes.h"
#include "tools/schiffli/convert/format_losses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DesignChangesProperty : public TempDirTest {};

TevStitch Stitch(int type, int x, int y) {
    TevStitch s;
    s.setFlags(static_cast<unsigned char>(type));
    s.setPoint(TevCoord<short>(static_cast<short>(x), static_cast<short>(y)));
    return s;
}

std::string Listed(const Design& d) {
    std::ostringstream os;
    for (int i = 0; i < d.length(); ++i)
        os << d[i].getFlags() + 0 << "@" << d[i].getPoint().x << "," << d[i].getPoint().y << " ";
    return os.str();
}

// Designs as fills make them: runs of the same point, stitches shorter than
// any minimum, jumps with a stitch where they land (on their end or just
// beside it), and stitches far longer than a machine step.
class FillDesigns {
public:
    explicit FillDesigns(unsigned seed) : m_rng(seed) {}

    Design Make() {
        Design d;
        int x = Int(-500, 500), y = Int(-500, 500);
        for (int n = Int(1, 120); n > 0; --n) {
            const int pick = Int(0, 19);
            if (pick < 3) {
                for (int k = Int(1, 4); k > 0; --k)
                    d.add(Stitch(kStitchNormal, x, y));
                continue;
            }
            if (pick < 6) {
                x += Int(-2, 2);
                y += Int(-2, 2);
            } else if (pick < 8) {
                x += Int(-15, 15);
                y += Int(-15, 15);
            } else if (pick < 10) {
                x += Int(-3000, 3000);
                y += Int(-3000, 3000);
            } else if (pick < 13) {
                x += Int(-400, 400);
                y += Int(-400, 400);
                d.add(Stitch(kStitchJump, x, y));
                if (Int(0, 3) == 0)
                    continue;
                if (Int(0, 1) == 0) {
                    x += Int(-3, 3);
                    y += Int(-3, 3);
                }
            } else {
                x += Int(-60, 60);
                y += Int(-60, 60);
            }
            d.add(Stitch(kStitchNormal, x, y));
        }
        return d;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    std::mt19937 m_rng;
};

// The stitches the writer leaves out under a minimum stitch: ordinary ones
// no longer than it from the last point written, but for the first and one
// where a jump lands.
std::vector<int> LeftOut(const Design& d, int minStitch) {
    std::vector<int> out;
    long long lastX = 0, lastY = 0;
    for (int i = 0; i < d.length(); ++i) {
        const long long dx = d[i].getPoint().x - lastX, dy = d[i].getPoint().y - lastY;
        const bool landing = i > 0 && d[i - 1].getFlags() == kStitchJump;
        // The reader reads a step of no length as no stitch, whatever
        // the writer wrote.
        const long long reach = std::max(minStitch, 0);
        if (d[i].getFlags() == kStitchNormal && i > 0 && !landing &&
            dx * dx + dy * dy <= reach * reach) {
            out.push_back(i);
            continue;
        }
        lastX = d[i].getPoint().x;
        lastY = d[i].getPoint().y;
    }
    return out;
}

struct Told {
    std::vector<int> missing, added, moved;
    int other = 0;
};

Told Compare(const Design& written, const Design& back) {
    Told t;
    CompareDesigns(written, back, [&t](const DesignChange& c) {
        if (c.kind == ChangeKind::kMissing)
            t.missing.push_back(c.index);
        else if (c.kind == ChangeKind::kAdded)
            t.added.push_back(c.index);
        else if (c.kind == ChangeKind::kMoved)
            t.moved.push_back(c.index);
        else
            ++t.other;
    });
    return t;
}

// Saved as T15 and read back, a design loses exactly the stitches the
// minimum stitch leaves out: never one where a jump lands, none moves, and
// the warning counts them and names the first.
TEST_F(DesignChangesProperty, T15LosesExactlyTheStitchesTheMinimumLeavesOut) {
    const std::wstring path = WPath("p.t15");
    unsigned seed = 1;
    for (const int minStitch : {-1, 1, 10}) {
        CSaurerFile converter;
        converter.SetSetting(L"MIN_STITCH", minStitch);
        FillDesigns designs(seed++);
        for (int i = 0; i < 1000; ++i) {
            Design design = designs.Make();
            ASSERT_EQ(converter.Save(path.c_str(), design), 1);
            Design back;
            ASSERT_EQ(converter.Read(path.c_str(), back), 1);
            const std::vector<int> expected = LeftOut(design, minStitch);
            const Told told = Compare(design, back);
            const std::string what = "MIN_STITCH " + std::to_string(minStitch) + ", design " +
                                     std::to_string(i) + ": " + Listed(design);
            ASSERT_EQ(told.missing, expected) << what;
            ASSERT_TRUE(told.added.empty() && told.moved.empty() && told.other == 0) << what;

            ChangeSummary summary("t15", false);
            CompareDesigns(design, back, [&summary](const DesignChange& c) { summary.Add(c); });
            const std::vector<std::string> lines =
                summary.Lines([minStitch](const char*) { return minStitch; });
            ASSERT_EQ(lines.size(), expected.empty() ? 0u : 1u) << what;
            if (!expected.empty()) {
                const std::string count = " " + std::to_string(expected.size()) + " ";
                ASSERT_EQ(lines[0].rfind(count.substr(1), 0), 0u) << lines[0];
                ASSERT_NE(lines[0].find("first: stitch " + std::to_string(expected[0]) + ")"),
                          std::string::npos)
                    << lines[0];
            }
        }
    }
}

// A design and a copy with points left out, added and moved on purpose, a
// few points apart: each is told as what it is, at its own stitch.
TEST_F(DesignChangesProperty, PointsChangedOnPurposeAreToldExactly) {
    std::mt19937 rng(7);
    const auto Int = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    for (int i = 0; i < 3000; ++i) {
        Design written, back;
        Told expected;
        int x = 0, y = 0;
        for (int n = Int(1, 200), since = 10; n > 0; --n, ++since) {
            // The design's points lie on even places, those moved or added
            // on odd ones: a change never lands on a point of the design.
            x += 2 * Int(1, 25) * (Int(0, 1) ? 1 : -1);
            y += 2 * Int(-25, 25);
            const int at = written.length();
            written.add(Stitch(kStitchNormal, x, y));
            // Far enough from the last change that the points between
            // leave no doubt.
            const int pick = since > 5 ? Int(0, 9) : 9;
            if (pick == 0) {
                expected.missing.push_back(at);
            } else if (pick == 1) {
                back.add(Stitch(kStitchNormal, x + 2 * Int(0, 4) + 1, y - 2 * Int(0, 4) - 1));
                expected.moved.push_back(at);
            } else {
                if (pick == 2) {
                    back.add(Stitch(kStitchNormal, x + 1001, y + 1001));
                    expected.added.push_back(at);
                }
                back.add(Stitch(kStitchNormal, x, y));
            }
            since = pick < 3 ? 0 : since;
        }
        const Told told = Compare(written, back);
        const std::string what =
            "case " + std::to_string(i) + ": " + Listed(written) + "/ " + Listed(back);
        ASSERT_EQ(told.moved, expected.moved) << what;
        ASSERT_EQ(told.missing, expected.missing) << what;
        ASSERT_EQ(told.added, expected.added) << what;
        ASSERT_EQ(told.other, 0) << what;
    }
}

} // namespace
