#include "tests/t15/t15_fixtures.h"

#include <cmath>
#include <random>

namespace {

class RoundTripTest : public T15Test {};

// Designs that come back unchanged: they start with a stitch at (0, 0); every
// move outside borer sections fits one step and is longer than the minimum
// stitch; stops are of type 2 and the colours are those the stops give (0,
// then 1 to 19 and 0 again). Inside borer sections, whose moves the reader
// leaves out under compensation, ordinary stitches and the borer-off stitch
// may lie several steps away.
class DesignGenerator {
public:
    explicit DesignGenerator(unsigned seed) : m_rng(seed) {}

    Design Make(int moves) {
        m_design = {{0, 0, 0}};
        m_x = m_y = m_color = 0;
        for (int i = 0; i < moves; ++i) {
            const int pick = Int(0, 19);
            if (pick < 12)
                Add(0, true);
            else if (pick < 16)
                Add(1, true);
            else if (pick < 19)
                Stop();
            else
                Section();
        }
        return m_design;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    void Section() {
        Add(8, Int(0, 1) == 1);
        for (int i = Int(0, 4); i > 0; --i)
            Far(0);
        Far(9);
    }

    void Far(int type) {
        Move(Int(-400, 400), Int(-400, 400));
        m_design.push_back({type, m_x, m_y, m_color});
    }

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
        const Design design = generate.Make(i < 10 ? i : 20 + 10 * i);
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
        {"a command stitch moves as the machine stands: stitched here",
         {{0, 0, 0}, {4, 300, 0}, {0, 310, 0}},
         {{0, 0, 0}, {0, 100, 0}, {0, 200, 0}, {0, 300, 0}, {0, 310, 0}}},
        {"and travelled behind a jump",
         {{1, 0, 0}, {4, 300, 0}, {0, 310, 0}},
         {{1, 0, 0}, {1, 100, 0}, {1, 200, 0}, {1, 300, 0}, {0, 310, 0}}},
    };
    for (const Case& c : cases) {
        Design got;
        EXPECT_EQ(Read(Write(c.design), got), 1) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// Under compensation a borer section comes back as it was designed, and so
// does what follows it; only its jumps are left out, being travel.
TEST_F(RoundTripTest, BorerSectionsComeBackAsDesigned) {
    struct Case {
        const char* what;
        Design design;
        Settings settings;
        Design expected; // when the design does not come back whole
    };
    const Design borer = {{0, 0, 0}, {8, 0, 0}, {0, 5, 0}, {0, 10, 0}, {9, 10, 0}, {0, 20, 0}};
    const Case cases[] = {
        {"stitches and jumps behind a section",
         {{0, 0, 0},
          {8, 0, 0},
          {0, 5, 0},
          {9, 5, 0},
          {0, 15, 0},
          {0, 25, 0},
          {0, 35, 0},
          {1, 45, 0},
          {0, 55, 0}},
         {},
         {}},
        {"an offset in x", borer, {{L"BORER_OFFSET_X", 10}}, {}},
        {"offsets of several steps in both signs",
         borer,
         {{L"BORER_OFFSET_X", -300}, {L"BORER_OFFSET_Y", -250}},
         {}},
        {"a hole of several steps behind the first",
         {{0, 0, 0}, {8, 0, 0}, {0, 5, 0}, {0, 200, 0}, {0, 210, 0}, {9, 210, 0}, {0, 220, 0}},
         {},
         {}},
        {"a section's only hole, of several steps",
         {{0, 0, 0}, {8, 0, 0}, {0, 300, 0}, {9, 310, 0}},
         {},
         {}},
        {"a stop and a jump inside, the borer off far from the last hole",
         {{0, 0, 0},
          {8, 0, 0},
          {0, 5, 0},
          {2, 5, 0, 1},
          {1, 400, 0, 1},
          {0, 410, 0, 1},
          {9, 2000, 50, 1},
          {0, 2010, 50, 1}},
         {},
         {{0, 0, 0},
          {8, 0, 0},
          {0, 5, 0},
          {2, 5, 0, 1},
          {0, 410, 0, 1},
          {9, 2000, 50, 1},
          {0, 2010, 50, 1}}},
        {"a design that starts with the borer on, behind the lead-in's jump",
         {{8, 0, 0}, {0, 5, 0}, {0, 10, 0}, {9, 10, 0}, {0, 20, 0}},
         {},
         {{1, 0, 0}, {8, 0, 0}, {0, 5, 0}, {0, 10, 0}, {9, 10, 0}, {0, 20, 0}}},
    };
    for (const Case& c : cases) {
        Design got;
        EXPECT_EQ(Read(Write(c.design, c.settings), got, c.settings), 1) << c.what;
        EXPECT_EQ(got, c.expected.empty() ? c.design : c.expected) << c.what;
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
