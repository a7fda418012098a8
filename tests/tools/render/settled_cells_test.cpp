// Which stretches of a long line the image canvas strokes: only those whose
// stroke can reach a cell not already of the line's colour.
#include "tools/schiffli/render/settled_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kGrey = 0xff9a9a9au;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr int kCell = SettledCells::kCell;

// A picture of 16 x 8 cells, all grey but the cells given.
struct Image {
    static constexpr int kWidth = 16 * kCell, kHeight = 8 * kCell;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, kGrey);

    void Set(int x, int y, std::uint32_t value) { pixels[std::size_t(y * kWidth + x)] = value; }
    void FillCell(int cx, int cy, std::uint32_t value) {
        for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
            for (int x = cx * kCell; x < (cx + 1) * kCell; ++x)
                Set(x, y, value);
    }
};

// From the first cell of a row to the last.
const SettledCells::Segment kAcross{0.15 * kCell, 4.7 * kCell, 15.85 * kCell, 4.7 * kCell};

std::vector<SettledCells::Stretch> Unsettled(SettledCells& cells, const SettledCells::Segment& line,
                                             std::uint32_t pixel = kGrey) {
    std::vector<SettledCells::Stretch> out;
    cells.Unsettled(line, 3, pixel, out);
    return out;
}

TEST(SettledCells, OnlyStretchesNearCellsOfAnotherValueAreStroked) {
    struct Case {
        const char* what;
        SettledCells::Segment line;
        int whiteCx, whiteCy; // -1: none
        std::size_t stretches;
        double from, to; // of the first stretch
    };
    const double y = 4.5 * kCell, x = 8.5 * kCell, start = 0.3 * kCell, end = 15.6 * kCell;
    const Case cases[] = {
        {"all grey", {start, y, end, y}, -1, -1, 0, 0, 0},
        {"white cell in the middle", {start, y, end, y}, 8, 4, 1, 0, 1},
        {"white cell at the end", {start, y, end, y}, 15, 4, 1, 0, 1},
        {"white cell out of reach", {start, y, end, y}, 8, 6, 0, 0, 0},
        {"steep line", {x, start, x, 7.8 * kCell}, 8, 4, 1, 0, 1},
        {"steep line backwards", {x, 7.8 * kCell, x, start}, 8, 2, 1, 0, 1},
        {"beyond the picture", {-900, -50, -10, -50}, -1, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Image image;
        if (c.whiteCx >= 0)
            image.FillCell(c.whiteCx, c.whiteCy, kWhite);
        SettledCells cells(image.pixels.data(), Image::kWidth, Image::kHeight, Image::kWidth * 4);
        const std::vector<SettledCells::Stretch> got = Unsettled(cells, c.line);
        ASSERT_EQ(got.size(), c.stretches) << c.what;
        if (got.empty())
            continue;
        // The stretch covers the white cell and the cells its stroke can
        // reach, and is far shorter than the line.
        const auto& s = c.line;
        const bool steep = s.x0 == s.x1;
        const double u0 = steep ? s.y0 : s.x0, u1 = steep ? s.y1 : s.x1;
        const double a = u0 + (u1 - u0) * got[0].from, b = u0 + (u1 - u0) * got[0].to;
        const double white = (steep ? c.whiteCy : c.whiteCx) * kCell;
        EXPECT_LE(std::min(a, b), std::max(white - 3, std::min(u0, u1))) << c.what;
        EXPECT_GE(std::max(a, b), std::min(white + kCell + 3, std::max(u0, u1))) << c.what;
        EXPECT_LT(got[0].to - got[0].from, 0.5) << c.what;
        EXPECT_LT(got[0].from, got[0].to) << c.what;
    }
}

TEST(SettledCells, AStretchReachingAnEndEndsThereExactly) {
    Image image;
    image.FillCell(15, 4, kWhite);
    image.FillCell(0, 4, kWhite);
    SettledCells cells(image.pixels.data(), Image::kWidth, Image::kHeight, Image::kWidth * 4);
    const std::vector<SettledCells::Stretch> got = Unsettled(cells, kAcross);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].from, 0);
    EXPECT_EQ(got[1].to, 1);
    EXPECT_LT(got[0].to, got[1].from);
}

TEST(SettledCells, AnotherColourIsStrokedWhole) {
    Image image;
    SettledCells cells(image.pixels.data(), Image::kWidth, Image::kHeight, Image::kWidth * 4);
    const std::vector<SettledCells::Stretch> got = Unsettled(cells, kAcross, kWhite);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].from, 0);
    EXPECT_EQ(got[0].to, 1);
}

// Painting a colour over itself leaves a level's difference here and there.
TEST(SettledCells, APixelWithinOneLevelHoldsTheColour) {
    for (const auto& [value, settled] :
         {std::pair{0xff9b9a99u, true}, {0xff9c9a9au, false}, {0xfe9a9a9au, true}}) {
        Image image;
        image.Set(8 * kCell + 5, 4 * kCell + 7, value);
        SettledCells cells(image.pixels.data(), Image::kWidth, Image::kHeight, Image::kWidth * 4);
        EXPECT_EQ(Unsettled(cells, kAcross).empty(), settled) << std::hex << value;
    }
}

// A cell of the colour painted stays known; one painted with another colour
// is looked at again.
TEST(SettledCells, PaintKeepsOnlyCellsOfItsOwnColour) {
    Image image;
    SettledCells cells(image.pixels.data(), Image::kWidth, Image::kHeight, Image::kWidth * 4);
    const SettledCells::Segment line = kAcross;
    ASSERT_TRUE(Unsettled(cells, line).empty());
    // Changed behind its back: a grey stroke keeps what it knew.
    image.FillCell(8, 4, kWhite);
    cells.Painted(line, 3, kGrey, true);
    EXPECT_TRUE(Unsettled(cells, line).empty());
    cells.Painted(line, 3, kWhite, true);
    EXPECT_EQ(Unsettled(cells, line).size(), 1u);
    image.FillCell(8, 4, kGrey);
    cells.Painted(line, 3, kGrey, false);
    EXPECT_TRUE(Unsettled(cells, line).empty());
}

} // namespace
