#include "tests/t15/t15_fixtures.h"

#include <cmath>
#include <random>

namespace {

class RoundTripTest : public T15Test {};

// Designs that come back unchanged: they start with a stitch at (0, 0); every
// move fits one step and is longer than the minimum stitch; stops are of type
// 2 and the colours are those the stops give (0, then 1 to 19 and 0 again);
// a borer section with the default offset may close the design, followed by at
// most one stitch; in it, a first stitch of any length, then stitches of one
// step each, at least one of them behind a first stitch of several steps.
class DesignGenerator {
public:
    explicit DesignGenerator(unsigned seed) : m_rng(seed) {}

    Design Make(int moves, bool borerAtEnd) {
        m_design = {{0, 0, 0}};
        m_x = m_y = m_color = 0;
        for (int i = 0; i < moves; ++i) {
            const int pick = Int(0, 9);
            if (pick < 6)
                Add(0, true);
            else if (pick < 8)
                Add(1, true);
            else
                Stop();
        }
        if (borerAtEnd) {
            Add(8, Int(0, 1) == 1);
            const int dx = Int(-400, 400), dy = Int(-400, 400);
            Move(dx, dy);
            m_design.push_back({0, m_x, m_y, m_color});
            const bool oneStep = std::abs(dx) <= 120 && std::abs(dy) <= 120;
            for (int i = Int(oneStep ? 0 : 1, 4); i > 0; --i)
                Add(0, true);
            Add(9, Int(0, 1) == 1);
            if (Int(0, 1))
                Add(0, true);
        }
        return m_design;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    void Move(int dx, int dy) {
        m_x += dx;
        m_y += dy;
    }

    void Add(int type, bool moves) {
        if (moves) {
            int dx = 0, dy = 0;
            while (std::hypot(dx, dy) <= 1.0)
                dx = Int(-120, 120), dy = Int(-120, 120);
            Move(dx, dy);
        }
        m_design.push_back({type, m_x, m_y, m_color});
    }

    void Stop() {
        if (Int(0, 1))
            Move(Int(-120, 120), Int(-120, 120));
        m_color = (m_color + 1) % 20;
        m_design.push_back({2, m_x, m_y, m_color});
    }

    std::mt19937 m_rng;
    Design m_design;
    int m_x = 0, m_y = 0, m_color = 0;
};

TEST_F(RoundTripTest, GeneratedDesignsComeBackUnchanged) {
    DesignGenerator generate(15);
    for (int i = 0; i < 60; ++i) {
        const Design design = generate.Make(i < 10 ? i : 20 + 10 * i, i % 3 == 0);
        Design got;
        ASSERT_EQ(Read(Write(design), got), 1) << i;
        ASSERT_EQ(got, design) << "design " << i;
    }
}

TEST_F(RoundTripTest, WhatTheFormatChanges) {
    struct Case {
        const char* what;
        Design design;
        Design expected;
    };
    const Case cases[] = {
        {"a stitch no longer than the minimum is dropped",
         {{0, 0, 0}, {0, 10, 0}, {0, 11, 0}, {0, 20, 0}},
         {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}}},
        {"a long stitch comes back with the jumps that reach it",
         {{0, 0, 0}, {0, 300, 0}},
         {{0, 0, 0}, {1, 100, 0}, {1, 200, 0}, {0, 300, 0}}},
        {"a long jump comes back as one jump per step",
         {{0, 0, 0}, {1, 300, 0}, {0, 310, 0}},
         {{0, 0, 0}, {1, 100, 0}, {1, 200, 0}, {1, 300, 0}, {0, 310, 0}}},
        {"a jump of no length vanishes",
         {{0, 0, 0}, {1, 0, 0}, {0, 10, 0}},
         {{0, 0, 0}, {0, 10, 0}}},
        {"a design not starting at (0, 0) gets a jump from there",
         {{0, 5, 5}, {0, 15, 5}},
         {{1, 0, 0}, {0, 5, 5}, {0, 15, 5}}},
        {"every stop comes back as type 2 with the colour it gives",
         {{0, 0, 0, 5}, {3, 0, 0, 9}, {6, 10, 0, 9}, {0, 20, 0, 9}},
         {{0, 0, 0}, {2, 0, 0, 1}, {2, 10, 0, 2}, {0, 20, 0, 2}}},
        {"machine records and other types are not carried",
         {{0, 0, 0, 0, 0x83}, {4, 10, 0, 0, 0x83}, {0, 20, 0}},
         {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}}},
        // The reader switches jump mode off at borer off, the writer keeps it
        // on: behind a borer section the two see it the other way round, so a
        // stitch reads as a jump and a jump as a stitch (whose toggle turns
        // the jump before it back into a stitch).
        {"behind a borer section stitches and jumps trade places",
         {{0, 0, 0},
          {8, 0, 0},
          {0, 5, 0},
          {9, 5, 0},
          {0, 15, 0},
          {0, 25, 0},
          {0, 35, 0},
          {1, 45, 0},
          {0, 55, 0}},
         {{0, 0, 0},
          {8, 0, 0},
          {0, 5, 0},
          {9, 5, 0},
          {0, 15, 0},
          {1, 25, 0},
          {0, 35, 0},
          {0, 45, 0},
          {0, 55, 0}}},
        {"a borer section's only stitch, of several steps, moves to the borer-off point",
         {{0, 0, 0}, {8, 0, 0}, {0, 300, 0}, {9, 310, 0}},
         {{0, 0, 0}, {8, 0, 0}, {0, 310, 0}, {9, 310, 0}}},
    };
    for (const Case& c : cases) {
        Design got;
        EXPECT_EQ(Read(Write(c.design), got), 1) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(RoundTripTest, FarApartPointsComeBackInPlace) {
    Design got;
    ASSERT_EQ(Read(Write({{1, -20000, 0}, {1, 20000, 0}, {0, 20010, 0}}), got), 1);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 2], (Stitch{1, 20000, 0}));
    EXPECT_EQ(got.back(), (Stitch{0, 20010, 0}));
    for (std::size_t i = 1; i + 1 < got.size(); ++i)
        ASSERT_LE(std::abs(got[i].x - got[i - 1].x), 120) << i;
}

} // namespace
