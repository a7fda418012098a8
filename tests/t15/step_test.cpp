#include "schiffli/codec/long_move.h"
#include "schiffli/t15/t15_step.h"
#include "tests/t15/t15_fixtures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace {

class StepTest : public T15Test {};

using Steps = std::vector<TevCoord<short>>;

std::string Show(const Steps& steps) {
    std::ostringstream os;
    for (const auto& s : steps)
        os << "(" << s.x << ", " << s.y << ")";
    return os.str();
}

Steps Cut(int maxStitch, int dx, int dy) {
    TevXArray<TevCoord<short>> list;
    setT15Step(list, dx, dy, static_cast<short>(maxStitch));
    return Steps(list.data(), list.data() + list.length());
}

TEST_F(StepTest, RoundingGoesHalfAwayFromZero) {
    const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2},     {-2.4999, -2},
                                            {0.0, 0}, {-0.4, 0},  {65535.5, 65536}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAway(c.first), c.second) << c.first;
    const MovePoint p = MovePartEnd(250, -5, 1, 3, MoveRounding::Nearest);
    EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(83, -2));
}

TEST_F(StepTest, VectorsAreCutIntoTheDocumentedSteps) {
    struct Case {
        int maxStitch, dx, dy;
        const char* steps;
    };
    const Case cases[] = {
        {120, 0, 0, "(0, 0)"},
        {120, 120, -120, "(120, -120)"},
        {120, 121, -5, "(61, -3)(60, -2)"},
        {120, 250, 0, "(83, 0)(84, 0)(83, 0)"},
        {120, 300, 0, "(100, 0)(100, 0)(100, 0)"},
        {10, 31, 0, "(16, 0)(15, 0)"}, // held at 30
        {10, 30, -30, "(30, -30)"},
        {500, 240, 0, "(120, 0)(120, 0)"}, // held at 120
        {500, 241, 0, "(80, 0)(81, 0)(80, 0)"},
        {60, 0, -200, "(0, -50)(0, -50)(0, -50)(0, -50)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(Cut(c.maxStitch, c.dx, c.dy)), c.steps)
            << c.maxStitch << ": (" << c.dx << ", " << c.dy << ")";
    }
}

// The plain form of the cut: every count of steps from two on is tried in turn.
Steps ReferenceCut(int dx, int dy, double limit) {
    if (std::abs(dx) <= limit && std::abs(dy) <= limit)
        return {TevCoord<short>(short(dx), short(dy))};
    for (int n = 2;; ++n) {
        Steps steps;
        TevCoord<int> prev(0, 0);
        bool fits = true;
        for (int i = 1; i < n && fits; ++i) {
            const double t = double(i) / n;
            const TevCoord<int> p(RoundHalfAway(dx * t), RoundHalfAway(dy * t));
            steps.emplace_back(short(p.x - prev.x), short(p.y - prev.y));
            fits = std::abs(p.x - prev.x) <= limit && std::abs(p.y - prev.y) <= limit;
            prev = p;
        }
        if (fits) {
            steps.emplace_back(short(dx - prev.x), short(dy - prev.y));
            return steps;
        }
    }
}

std::vector<std::pair<int, int>> SampleVectors() {
    std::vector<std::pair<int, int>> v;
    const int edges[] = {-65535, -65534, -32768, -20000, -241, -240, -121,  -120,  -31,   -1,   0,
                         1,      31,     120,    121,    240,  241,  40000, 32767, 65534, 65535};
    for (int x : edges)
        for (int y : edges)
            v.emplace_back(x, y);
    std::mt19937 rng(15);
    std::uniform_int_distribution<int> wide(-65535, 65535), narrow(-800, 800);
    for (int i = 0; i < 1500; ++i) {
        v.emplace_back(wide(rng), wide(rng));
        v.emplace_back(narrow(rng), narrow(rng));
    }
    return v;
}

TEST_F(StepTest, StepsAddUpExactlyAndKeepWithinTheLimitOverTheWholeRange) {
    const auto vectors = SampleVectors();
    for (int maxStitch : {-5, 0, 29, 30, 31, 47, 64, 99, 119, 120, 121, 500}) {
        const int limit = std::min(120, std::max(30, maxStitch));
        for (const auto& v : vectors) {
            const Steps steps = Cut(maxStitch, v.first, v.second);
            ASSERT_FALSE(steps.empty());
            long sx = 0, sy = 0;
            int minX = steps[0].x, maxX = minX, minY = steps[0].y, maxY = minY;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const TevCoord<short> s = steps[i];
                sx += s.x;
                sy += s.y;
                minX = std::min<int>(minX, s.x), maxX = std::max<int>(maxX, s.x);
                minY = std::min<int>(minY, s.y), maxY = std::max<int>(maxY, s.y);
                if (i + 1 < steps.size()) {
                    ASSERT_TRUE(std::abs(s.x) <= limit && std::abs(s.y) <= limit)
                        << maxStitch << ": (" << v.first << ", " << v.second << ") step " << i;
                }
            }
            ASSERT_EQ(sx, v.first) << maxStitch << ": (" << v.first << ", " << v.second << ")";
            ASSERT_EQ(sy, v.second) << maxStitch << ": (" << v.first << ", " << v.second << ")";
            // The last step too stays within one unit of the others, so it
            // never leaves the tape's reach.
            ASSERT_LE(maxX - minX, 1) << maxStitch << ": (" << v.first << ", " << v.second << ")";
            ASSERT_LE(maxY - minY, 1) << maxStitch << ": (" << v.first << ", " << v.second << ")";
        }
    }
}

TEST_F(StepTest, CountsThatCannotFitAreSkippedWithoutChangingTheCut) {
    std::mt19937 rng(6);
    std::uniform_int_distribution<int> any(-32768, 32767), near(-1000, 1000);
    for (int maxStitch : {30, 45, 120}) {
        for (int i = 0; i < 400; ++i) {
            const int dx = i % 2 ? any(rng) : near(rng), dy = i % 3 ? near(rng) : any(rng);
            ASSERT_EQ(Show(Cut(maxStitch, dx, dy)), Show(ReferenceCut(dx, dy, maxStitch)))
                << maxStitch << ": (" << dx << ", " << dy << ")";
        }
    }
}

} // namespace
