#include "tests/support/test_files.h"
#include "tests/tools/render/render_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

// cairo writes SVG colours as percentages of 255, with six decimals.
std::string SvgStroke(const RenderColor& c) {
    auto percent = [](unsigned char v) {
        char text[32];
        std::snprintf(text, sizeof text, "%f", v * 100.0 / 255);
        std::string s = text;
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s + "%";
    };
    return "stroke:rgb(" + percent(c.r) + "," + percent(c.g) + "," + percent(c.b) + ")";
}

// Colour runs 0, 1, 0: three stitched paths, two of them in colour 0.
TevXArray<TevStitch> ThreeRuns() {
    return MakeDesign({{0, 0, 0},
                       {0, 100, 200},
                       {0, 200, 0},
                       {2, 200, 0, 1},
                       {0, 300, 200, 1},
                       {0, 400, 0, 1},
                       {1, 500, 100, 1},
                       {2, 500, 100, 0},
                       {0, 600, 0},
                       {0, 700, 200}});
}

using RenderFormatsTest = TempDirTest;

TEST_F(RenderFormatsTest, FormatComesFromTheExtension) {
    const std::vector<std::pair<const char*, std::optional<PictureFormat>>> cases = {
        {"a.png", PictureFormat::Png}, {"A.PNG", PictureFormat::Png},
        {"b.Svg", PictureFormat::Svg}, {"dir.x/c.pdf", PictureFormat::Pdf},
        {"d.jpg", std::nullopt},       {"png", std::nullopt},
        {"e.png.t15", std::nullopt},   {"dir.png/f", std::nullopt},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(PictureFormatFor(path), format) << path;
}

TEST_F(RenderFormatsTest, SvgIsXmlWithOnePathPerColourRun) {
    RenderToFile(ThreeRuns(), {}, Path("out.svg"));
    int status = 0;
    RunCommand("xmllint --noout " + Quoted(Path("out.svg")), status);
    ASSERT_EQ(status, 0);
    const std::vector<std::pair<int, int>> expected = {{0, 2}, {1, 1}, {2, 0}};
    for (const auto& [color, paths] : expected) {
        const std::string query = "count(//*[local-name()='path'][contains(@style,'fill:none') and "
                                  "contains(@style,'" +
                                  SvgStroke(DefaultPalette()[std::size_t(color)]) + "')])";
        const std::string count =
            RunCommand("xmllint --xpath \"" + query + "\" " + Quoted(Path("out.svg")), status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(std::stoi(count), paths) << "colour " << color << ": " << query;
    }
}

TEST_F(RenderFormatsTest, PdfHasOnePageWithTheCaption) {
    RenderOptions options;
    options.title = "three-runs.t15";
    RenderToFile(ThreeRuns(), options, Path("out.pdf"));
    int status = 0;
    const std::string info = RunCommand("pdfinfo " + Quoted(Path("out.pdf")), status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("three-runs.t15"), std::string::npos) << info;
    const std::string text = RunCommand("pdftotext " + Quoted(Path("out.pdf")) + " -", status);
    EXPECT_NE(text.find("three-runs.t15: 10 stitches, 70.0 x 20.0 mm"), std::string::npos) << text;
}

TEST_F(RenderFormatsTest, FailedWriteIsReported) {
    for (PictureFormat format : {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf}) {
        std::ofstream out(Path("missing") / "out", std::ios::binary);
        std::string error;
        EXPECT_FALSE(RenderDesign(ThreeRuns(), {}, format, out, error)) << int(format);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
