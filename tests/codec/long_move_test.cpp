#include "schiffli/codec/long_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Part {
    int x, y;
    bool last;
};
using Parts = std::vector<Part>;

std::string Show(const Parts& parts) {
    std::ostringstream os;
    for (const Part& p : parts)
        os << "(" << p.x << ", " << p.y << (p.last ? ")." : ")");
    return os.str();
}

Parts Cut(int dx, int dy, const StepLimit& limit) {
    Parts parts;
    CutMove(dx, dy, limit, [&](int sx, int sy, bool last) { parts.push_back({sx, sy, last}); });
    return parts;
}

// The T15 writer's cut as it was written before the policy: each end rounded
// in doubles, every count from the first that may fit tried in turn.
Parts EarlierNearestCut(int dx, int dy, int limit) {
    const auto within = [limit](int v) { return std::abs(v) <= limit; };
    if (within(dx) && within(dy))
        return {{dx, dy, true}};
    const auto rounded = [](double d) { return static_cast<int>(d >= 0 ? d + 0.5 : d - 0.5); };
    const int reach = limit + 1;
    for (int n = std::max(2, (std::max(std::abs(dx), std::abs(dy)) + reach - 1) / reach);; ++n) {
        Parts parts;
        int px = 0, py = 0;
        bool fits = true;
        for (int i = 1; i < n && fits; ++i) {
            const double t = static_cast<double>(i) / n;
            const int x = rounded(dx * t), y = rounded(dy * t);
            fits = within(x - px) && within(y - py);
            parts.push_back({x - px, y - py, false});
            px = x, py = y;
        }
        if (fits) {
            parts.push_back({dx - px, dy - py, true});
            return parts;
        }
    }
}

// The DST writer's cut as it was: the fewest parts, each end truncated.
Parts EarlierTowardZeroCut(int dx, int dy, int limit) {
    const int longest = std::max(std::abs(dx), std::abs(dy));
    const int n = std::max(1, (longest + limit - 1) / limit);
    const auto end = [n](int d, int i) {
        const long long v = static_cast<long long>(std::abs(d)) * i / n;
        return static_cast<int>(d < 0 ? -v : v);
    };
    Parts parts;
    for (int i = 1, px = 0, py = 0; i <= n; ++i) {
        parts.push_back({end(dx, i) - px, end(dy, i) - py, i == n});
        px = end(dx, i), py = end(dy, i);
    }
    return parts;
}

struct Rounding {
    MoveRounding rounding;
    Parts (*earlier)(int, int, int);
};

// Every length on either axis up to a few limits, both signs, beside a
// handful of lengths on the other axis.
TEST(LongMove, CutsAsTheWritersDidBefore) {
    const Rounding roundings[] = {{MoveRounding::Nearest, EarlierNearestCut},
                                  {MoveRounding::TowardZero, EarlierTowardZeroCut}};
    for (const Rounding& r : roundings)
        for (const int limit : {30, 47, 120, 121, 127}) {
            const StepLimit step{limit, r.rounding};
            const int others[] = {0, 1, -1, limit, -limit - 1, 2 * limit + 1, -5 * limit + 3};
            for (int d = -5 * limit; d <= 5 * limit; ++d)
                for (const int other : others) {
                    ASSERT_EQ(Show(Cut(d, other, step)), Show(r.earlier(d, other, limit)))
                        << "limit " << limit << ": (" << d << ", " << other << ")";
                    ASSERT_EQ(Show(Cut(other, d, step)), Show(r.earlier(other, d, limit)))
                        << "limit " << limit << ": (" << other << ", " << d << ")";
                }
        }
}

TEST(LongMove, FarMovesAcrossTheDesignRangeCutAsBefore) {
    const int far[] = {-65535, -65534, -32768, -20001, 32767, 40000, 65535};
    for (const int limit : {30, 120, 121, 127})
        for (const int x : far)
            for (const int y : far) {
                EXPECT_EQ(Show(Cut(x, y, {limit, MoveRounding::Nearest})),
                          Show(EarlierNearestCut(x, y, limit)));
                EXPECT_EQ(Show(Cut(x, y, {limit, MoveRounding::TowardZero})),
                          Show(EarlierTowardZeroCut(x, y, limit)));
            }
}

TEST(LongMove, TooLongIsMoreThanOneRecordOnEitherAxis) {
    const StepLimit limit{121, MoveRounding::TowardZero};
    const struct {
        int dx, dy;
        bool tooLong;
    } cases[] = {{0, 0, false},   {121, -121, false}, {-121, 121, false}, {122, 0, true},
                 {0, -122, true}, {-122, 5, true},    {65535, 0, true},   {-65535, -65535, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(limit.TooLong(c.dx, c.dy), c.tooLong) << c.dx << ", " << c.dy;
        EXPECT_EQ(MoveParts(c.dx, c.dy, limit) > 1, c.tooLong) << c.dx << ", " << c.dy;
    }
}

} // namespace
