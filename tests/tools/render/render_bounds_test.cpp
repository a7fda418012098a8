// What keeps a picture's size and time in bounds whatever the design: short
// paths, lines that change nothing left out, a bounded number of labels.
#include "tests/support/test_files.h"
#include "tests/tools/render/render_test_support.h"
#include "tools/schiffli/render/line_batch.h"
#include "tools/schiffli/render/render_draw.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string Svg(const TevXArray<TevStitch>& design, const RenderOptions& options = {}) {
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(RenderDesign(design, options, PictureFormat::Svg, out, error)) << error;
    return out.str();
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The data of the paths stroked in this colour, without a fill.
std::vector<std::string> PathsOf(const std::string& svg, const RenderColor& c) {
    char stroke[64];
    std::snprintf(stroke, sizeof stroke, "<path fill=\"none\" stroke=\"#%02x%02x%02x\"", c.r, c.g,
                  c.b);
    std::vector<std::string> out;
    for (std::size_t at = svg.find(stroke); at != std::string::npos;
         at = svg.find(stroke, at + 1)) {
        const std::size_t d = svg.find(" d=\"", at) + 4;
        out.push_back(svg.substr(d, svg.find('"', d) - d));
    }
    return out;
}

TevXArray<TevStitch> Repeated(int n, StitchRow a, StitchRow b) {
    TevXArray<TevStitch> d;
    for (int i = 0; i < n; ++i)
        d.add(MakeDesign({i % 2 ? b : a})[0]);
    return d;
}

TEST(RenderBounds, ThreadIsPaintedInPathsOfAtMost256Lines) {
    TevXArray<TevStitch> design;
    for (int i = 0; i < 1000; ++i)
        design.add(MakeDesign({{0, short(i), short(i % 2 ? 50 : 0)}})[0]);
    const std::vector<std::string> paths = PathsOf(Svg(design), DefaultPalette()[0]);
    ASSERT_EQ(paths.size(), 4u);
    int lines = 0;
    for (const std::string& d : paths) {
        EXPECT_LE(Occurrences(d, "L"), kPiecesPerPath);
        lines += Occurrences(d, "L");
    }
    EXPECT_EQ(lines, 999);
}

// Back and forth over one line is that line once; a point again in its
// place is no line at all.
TEST(RenderBounds, LinesThatChangeNothingAreLeftOut) {
    const std::string corners =
        Svg(Repeated(100000, {0, -32768, -32768}, {0, 32767, 32767}));
    const std::vector<std::string> travel = PathsOf(corners, kJumpColor);
    ASSERT_EQ(travel.size(), 1u);
    EXPECT_EQ(Occurrences(travel[0], "L"), 1);
    EXPECT_LT(corners.size(), 4000u);

    const std::string onePoint = Svg(Repeated(100000, {0, 5, 5}, {0, 5, 5}));
    EXPECT_TRUE(PathsOf(onePoint, DefaultPalette()[0]).empty());
    EXPECT_LT(onePoint.size(), 4000u);
}

TEST(RenderBounds, StopsBeyondTheFirstFiftyAreDotsWithoutNumbers) {
    TevXArray<TevStitch> design = MakeDesign({{0, 0, 0}});
    for (int i = 1; i <= 300; ++i)
        design.add(MakeDesign({{2, short(i * 3), short(i % 7 * 20), (unsigned char)(i % 20)}})[0]);
    const std::string svg = Svg(design);
    // The labels, the scale bar's, the caption and the legend's one entry.
    EXPECT_EQ(Occurrences(svg, "<text"), kMaxStopLabels + 3);
    // The dots: one filled path per colour that has any.
    int dots = 0;
    for (int c = 0; c < 20; ++c) {
        char fill[64];
        std::snprintf(fill, sizeof fill, "<path fill=\"#%02x%02x%02x\" d=\"",
                      DefaultPalette()[std::size_t(c)].r, DefaultPalette()[std::size_t(c)].g,
                      DefaultPalette()[std::size_t(c)].b);
        dots += Occurrences(svg, fill);
    }
    EXPECT_EQ(dots, 20);
}

class RenderSvgText : public TempDirTest {};

TEST_F(RenderSvgText, TitlesAreEscapedIntoValidXml) {
    SKIP_ON_WINDOWS("xmllint is a Linux program");
    RenderOptions options;
    options.title = "a<b>&\"c\x01\xff.t15";
    RenderToFile(MakeDesign({{0, 0, 0}, {0, 100, 100}}), options, Path("t.svg"));
    int status = 0;
    RunCommand("xmllint --noout '" + Path("t.svg").string() + "'", status);
    EXPECT_EQ(status, 0);
}

} // namespace
