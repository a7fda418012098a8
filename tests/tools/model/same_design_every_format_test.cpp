// A design gives the same picture and the same figures from every format
// that carries all of it: the primitive is the needle point, not the record.
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/model/needle_figures.h"
#include "tools/schiffli/render/render.h"

#include "tests/support/test_files.h"
#include "tests/tools/render/render_test_support.h"
#include "tests/tools/tool_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every path's data, in the order drawn.
std::string SvgPathData(const std::string& svg) {
    std::string out;
    for (std::size_t at = svg.find(" d=\""); at != std::string::npos;
         at = svg.find(" d=\"", at + 1)) {
        const std::size_t end = svg.find('"', at + 4);
        out += svg.substr(at + 4, end - at - 4) + "\n";
    }
    return out;
}

std::string Picture(const Design& design, PictureFormat format) {
    RenderOptions options;
    options.title = "design";
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(RenderDesign(design, options, format, out, error)) << error;
    return out.str();
}

std::string Figures(const Design& design) {
    const NeedleFigures f = MeasureNeedlePoints(design);
    std::ostringstream out;
    auto thread = [&out](const ThreadFigures& t) {
        out << t.stitches << " stitches, " << t.stitchedLines << " lines " << t.threadLength
            << ", travel " << t.travelLines << " " << t.travelLength << ", longest "
            << t.longestStitch << "\n";
    };
    out << f.needlePoints << " needle points, " << f.stops << " stops, " << f.holes
        << " holes; box " << f.minX << " " << f.minY << " " << f.maxX << " " << f.maxY << "\n";
    thread(f.total);
    for (const auto& [color, t] : f.byColor) {
        out << "colour " << color << ": ";
        thread(t);
    }
    return out.str();
}

TevXArray<TevStitch> Satin() {
    std::vector<StitchRow> rows;
    for (int i = 0; i <= 40; ++i) {
        const int width = 60 + (i * 37) % 130; // up to 19 mm across
        rows.push_back({0, short(i * 25), short(i % 2 ? width : -width / 2)});
    }
    TevXArray<TevStitch> d;
    for (const StitchRow& r : rows)
        d.add(MakeDesign({r})[0]);
    return d;
}

TevXArray<TevStitch> Jumps() {
    return MakeDesign({{1, 0, 0},       {0, 10, 10},     {0, 60, 40},  {1, 120, 40},
                       {1, 170, 90},    {0, 180, 100},   {1, 900, -300}, {1, 1500, -350},
                       {0, 1520, -340}, {0, 1560, -300}, {1, 1500, -200}, {0, 1480, -210}});
}

TevXArray<TevStitch> Stops() {
    return MakeDesign({{0, 0, 0, 0},
                       {0, 80, 30, 0},
                       {0, 160, 0, 0},
                       {2, 160, 0, 1},
                       {0, 240, 30, 1},
                       {0, 320, 0, 1},
                       {2, 320, 0, 2},
                       {1, 700, 0, 2},
                       {0, 720, 40, 2},
                       {0, 800, 0, 2}});
}

TevXArray<TevStitch> Eyelet() {
    TevXArray<TevStitch> d = MakeDesign({{0, -100, 0}, {0, -40, 0}, {1, 0, 0}, {8, 0, 0}});
    const double pi = 3.14159265358979323846;
    for (int k = 1; k <= 8; ++k)
        d.add(MakeDesign({{0, short(std::lround(15 * std::cos(k * pi / 4))),
                           short(std::lround(15 * std::sin(k * pi / 4)))}})[0]);
    d.add(MakeDesign({{9, 15, 0}})[0]);
    for (int k = 0; k <= 16; ++k)
        d.add(MakeDesign({{0, short(std::lround(30 * std::cos(k * pi / 8))),
                           short(std::lround(30 * std::sin(k * pi / 8)))}})[0]);
    return d;
}

Design Flower() {
    Design d;
    std::string error;
    EXPECT_TRUE(LoadDesign(std::filesystem::path(ExamplesDir()) / "flower.csv", {}, d,
                           error))
        << error;
    return d;
}

struct Case {
    const char* name;
    Design design;
    // DST has no borer: the holes of a section come back as stitches.
    bool hasBorer;
};

class SameDesignEveryFormat : public TempDirTest {};

TEST_F(SameDesignEveryFormat, SamePictureAndFigures) {
    const Case cases[] = {
        {"satin with stitches longer than a T15 step and a DST record", Satin(), false},
        {"jumps, some within the float limit and some beyond it", Jumps(), false},
        {"colour stops where the needle stands", Stops(), false},
        {"an eyelet: borer holes and a ring around them", Eyelet(), true},
        {"the sample flower", Flower(), true},
    };
    // PNG is not drawn on Windows.
    const bool drawsPng = UndrawnPictureCause(PictureFormat::Png).empty();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = SvgPathData(Picture(c.design, PictureFormat::Svg));
        const std::string png = drawsPng ? Picture(c.design, PictureFormat::Png) : "";
        const std::string figures = Figures(c.design);
        for (const char* ext : {"csv", "json", "pat", "t15", "dst"}) {
            if (c.hasBorer && std::string(ext) == "dst")
                continue;
            SCOPED_TRACE(ext);
            const std::filesystem::path file = Path(std::string("design.") + ext);
            std::string error;
            ASSERT_TRUE(SaveDesign(file, {}, c.design, error)) << error;
            Design back;
            ASSERT_TRUE(LoadDesign(file, {}, back, error)) << error;
            EXPECT_EQ(SvgPathData(Picture(back, PictureFormat::Svg)), svg);
            if (drawsPng) {
                EXPECT_TRUE(Picture(back, PictureFormat::Png) == png) << "PNG pixels differ";
            }
            EXPECT_EQ(Figures(back), figures);
        }
    }
}

} // namespace
