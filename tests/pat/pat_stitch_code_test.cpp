#include "schiffli/codec/stitch_type.h"
#include "schiffli/core/saurer_file.h"
#include "schiffli/host/angle.h"
#include "schiffli/pat/pat_layout.h"
#include "schiffli/pat/pat_stitch_code.h"
#include "tests/pat/pat_fixtures.h"
#include "tests/support/test_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

using Point = TevCoord<short>;

class PatStitchCodeTest : public TempDirTest {
protected:
    int Code(Point prev, Point vertex, Point next) {
        m_list[0].setPoint(prev);
        m_list[1].setPoint(vertex);
        m_list[2].setPoint(next);
        return PatStitchCodeAt(m_list, 1);
    }

    CSaurerFile m_converter;
    TevXArray<TevStitch> m_list = ListOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
};

// The code as the angle in degrees and the length decide it.
int ReferenceCode(Point prev, Point vertex, Point next) {
    const double a = std::fabs(angleRad(prev, vertex, next)) * 180 / 3.141592654;
    const double d = std::hypot(double(vertex.x) - prev.x, double(vertex.y) - prev.y);
    if (a > 80)
        return 5;
    if (!(a < 25))
        return 1;
    return d > 20 && d < 100 ? 4 : 1;
}

TEST_F(PatStitchCodeTest, FirstAndLastStitchTakeCodeOne) {
    auto list = ListOf({{0, 0, 0}, {0, 50, 0}, {0, 100, 0}});
    EXPECT_EQ(PatStitchCodeAt(list, 0), 1);
    EXPECT_EQ(PatStitchCodeAt(list, 1), 5);
    EXPECT_EQ(PatStitchCodeAt(list, 2), 1);
}

TEST_F(PatStitchCodeTest, AngleAndStepDecide) {
    struct Case {
        const char* name;
        Point prev, vertex, next;
        int code;
    };
    const Case cases[] = {
        {"straight", {0, 0}, {50, 0}, {100, 0}, 5},
        {"right angle", {0, 0}, {50, 0}, {50, 50}, 5},
        {"81 degrees", {0, 0}, {1000, 0}, {844, 988}, 5},
        {"79 degrees", {0, 0}, {1000, 0}, {809, 982}, 1},
        {"26 degrees", {0, 0}, {50, 0}, {0, 24}, 1},
        {"24 degrees, step 50", {0, 0}, {50, 0}, {0, 22}, 4},
        {"reversal, step 50", {0, 0}, {50, 0}, {0, 0}, 4},
        {"reversal, step 20", {0, 0}, {20, 0}, {0, 0}, 1},
        {"reversal, step just over 20", {0, 0}, {20, 1}, {0, 0}, 4},
        {"reversal, step 99.99", {0, 0}, {60, 79}, {0, 0}, 4},
        {"reversal, step 100", {0, 0}, {60, 80}, {0, 0}, 1},
        {"reversal, longest steps", {-32768, -32768}, {32767, 32767}, {-32768, -32768}, 1},
        {"straight, longest steps", {-32768, 0}, {0, 0}, {32767, 0}, 5},
        {"all on one point", {7, 7}, {7, 7}, {7, 7}, 1},
        // A ray of length zero has no direction; the angle then follows the
        // sign of a zero and reads as a straight line for some directions.
        {"repeated point, next up and right", {0, 0}, {0, 0}, {30, 30}, 1},
        {"repeated point, next down and left", {0, 0}, {0, 0}, {-30, -30}, 5},
        {"next on the vertex, coming from down left", {0, 0}, {30, 30}, {30, 30}, 5},
        {"next on the vertex, coming from up right", {60, 60}, {30, 30}, {30, 30}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Code(c.prev, c.vertex, c.next), c.code) << c.name;
        EXPECT_EQ(ReferenceCode(c.prev, c.vertex, c.next), c.code) << c.name;
    }
}

// Three points with the rays a and b from the vertex, placed so that all fit
// in 16 bits (each ray component within 65534).
std::array<Point, 3> FromRays(int ax, int ay, int bx, int by) {
    const int vx = -32768 - std::min({0, ax, bx}), vy = -32768 - std::min({0, ay, by});
    return {Point(short(vx + ax), short(vy + ay)), Point(short(vx), short(vy)),
            Point(short(vx + bx), short(vy + by))};
}

// The angles closest to a limit that 16-bit points allow: for every q, the
// ray (q, p) with p/q nearest to the limit's tangent, against the ray (1, 0),
// in every quadrant and turned a quarter.
std::vector<std::array<Point, 3>> NearLimits() {
    std::vector<std::array<Point, 3>> out;
    for (double degrees : {80.0, 25.0}) {
        const double t = std::tan(degrees * 3.141592654 / 180);
        for (int q = 1; q * t <= 65534; ++q) {
            const int p = int(std::lround(q * t));
            for (int sx : {1, -1})
                for (int sy : {1, -1}) {
                    out.push_back(FromRays(sx, 0, sx * q, sy * p));
                    out.push_back(FromRays(0, sy, sx * p, sy * q));
                }
        }
    }
    return out;
}

TEST_F(PatStitchCodeTest, SameCodeAsTheAngleInDegrees) {
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> any(-32768, 32767), near(-130, 130), tiny(-2, 2);
    auto check = [&](Point a, Point b, Point c) {
        ASSERT_EQ(Code(a, b, c), ReferenceCode(a, b, c))
            << "(" << a.x << "," << a.y << ") (" << b.x << "," << b.y << ") (" << c.x << "," << c.y
            << ")";
    };
    for (const auto& p : NearLimits())
        check(p[0], p[1], p[2]);
    for (int i = 0; i < 300000; ++i) {
        const Point v(short(any(rng)), short(any(rng)));
        check(Point(short(any(rng)), short(any(rng))), v, Point(short(any(rng)), short(any(rng))));
        const Point w(short(near(rng)), short(near(rng)));
        check(Point(short(near(rng)), short(near(rng))), w,
              Point(short(near(rng)), short(near(rng))));
        check(Point(short(tiny(rng)), short(tiny(rng))), Point(0, 0),
              Point(short(tiny(rng)), short(tiny(rng))));
    }
    // Rays turned by nearly a limit, rounded to whole units.
    std::uniform_real_distribution<double> jitter(-1e-4, 1e-4);
    for (int i = 0; i < 200000; ++i) {
        const double limit = (i % 2 ? 80 : 25) * 3.141592654 / 180 + jitter(rng);
        const double ax = near(rng) * 100, ay = near(rng) * 100;
        const double turn = i % 4 < 2 ? limit : -limit;
        const auto bx = short(std::lround(ax * std::cos(turn) - ay * std::sin(turn)));
        const auto by = short(std::lround(ax * std::sin(turn) + ay * std::cos(turn)));
        check(Point(short(ax), short(ay)), Point(0, 0), Point(bx, by));
    }
}

// The next point of a walk, by the move, or from the origin where the move
// would leave 16 bits.
Point Walk(Point at, int dx, int dy) {
    const int x = at.x + dx, y = at.y + dy;
    if (x < -32768 || x > 32767 || y < -32768 || y > 32767)
        return Point(short(dx), short(dy));
    return Point(short(x), short(y));
}

// The angles nearest a limit whose moves are short (a component within
// 2048), strung into one walk; and a walk whose move components lie about
// 2048, on both sides of where short ends.
std::vector<Point> ShortWalks() {
    std::vector<Point> out{Point(0, 0)};
    for (const auto& t : NearLimits()) {
        const int moves[] = {t[1].x - t[0].x, t[1].y - t[0].y, t[2].x - t[1].x, t[2].y - t[1].y};
        if (std::any_of(std::begin(moves), std::end(moves),
                        [](int m) { return std::abs(m) > 2048; }))
            continue;
        const Point start = Walk(out.back(), 1, 1);
        out.push_back(start);
        out.push_back(Walk(start, moves[0], moves[1]));
        out.push_back(Walk(out.back(), moves[2], moves[3]));
    }
    std::mt19937 rng(20270105);
    const int sizes[] = {0, 1, 7, 300, 2046, 2047, 2048, 2049, 2050};
    std::uniform_int_distribution<int> size(0, 8), sign(0, 1);
    for (int i = 0; i < 20000; ++i) {
        const int dx = sizes[size(rng)] * (sign(rng) ? 1 : -1);
        const int dy = sizes[size(rng)] * (sign(rng) ? 1 : -1);
        out.push_back(Walk(out.back(), dx, dy));
    }
    return out;
}

// A save classifies runs of ordinary stitches a batch at a time; every
// stitch of a run, at its ends, at the ends of a batch, beside a jump, with
// short moves and long, gets the code of its own angle.
TEST_F(PatStitchCodeTest, SaveGivesEveryStitchOfARunItsCode) {
    std::mt19937 rng(20270104);
    std::uniform_int_distribution<int> any(-32768, 32767), near(-130, 130);
    std::vector<Point> points;
    for (const auto& p : NearLimits())
        points.insert(points.end(), p.begin(), p.end());
    for (int i = 0; i < 3000; ++i)
        points.emplace_back(short(near(rng)), short(near(rng)));
    const std::vector<Point> walks = ShortWalks();
    points.insert(points.end(), walks.begin(), walks.end());
    for (int i = 0; i < 300; ++i)
        points.emplace_back(short(any(rng)), short(any(rng)));
    struct Case {
        const char* name;
        int length;
        std::vector<int> jumps;
    };
    const Case cases[] = {
        {"one stitch", 1, {}},
        {"two stitches", 2, {}},
        {"three stitches", 3, {}},
        {"a batch", 256, {}},
        {"a batch and one", 257, {}},
        {"odd runs between jumps", 1001, {1, 256, 258, 513, 999}},
        {"every point", int(points.size()), {0, 700, 701, int(points.size()) - 1}},
    };
    for (const Case& c : cases) {
        TevXArray<TevStitch> list;
        for (int i = 0; i < c.length; ++i) {
            TevStitch s;
            s.setPoint(points[std::size_t(i)]);
            list.add(s);
        }
        for (int j : c.jumps)
            list[j].setFlags(kStitchJump);
        ASSERT_TRUE(m_converter.Save(WPath("run.pat").c_str(), list)) << c.name;
        const Bytes bytes = ReadBytes(Path("run.pat"));
        for (int i = 0; i < c.length; ++i) {
            if (list[i].getFlags() != kStitchNormal)
                continue;
            const int expected = i == 0 || i == c.length - 1
                                     ? 1
                                     : ReferenceCode(list[i - 1].getPoint(), list[i].getPoint(),
                                                     list[i + 1].getPoint());
            const auto at = std::size_t(kPatHeaderRecords + i) * kPatRecordSize;
            ASSERT_EQ(int(bytes.at(at)), expected) << c.name << ", stitch " << i;
        }
    }
}

} // namespace
