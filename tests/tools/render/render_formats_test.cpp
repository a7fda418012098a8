#include "tests/support/test_files.h"
#include "tests/tools/render/render_test_support.h"
#include "tools/schiffli/formats/file_kind.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string SvgHex(const RenderColor& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

using RenderFormatsTest = TempDirTest;

TEST_F(RenderFormatsTest, FormatComesFromTheExtension) {
    SKIP_WITHOUT_CAIRO();
    const std::vector<std::pair<const char*, std::optional<PictureFormat>>> cases = {
        {"a.png", PictureFormat::Png}, {"A.PNG", PictureFormat::Png},
        {"b.Svg", PictureFormat::Svg}, {"dir.x/c.pdf", PictureFormat::Pdf},
        {"d.jpg", std::nullopt},       {"png", std::nullopt},
        {"e.png.t15", std::nullopt},   {"dir.png/f", std::nullopt},
    };
    for (const auto& [path, format] : cases) {
        const PictureKind* kind = FileKindOf(path).picture;
        EXPECT_EQ(kind ? std::optional(kind->format) : std::nullopt, format) << path;
    }
}

// Thread is gathered by colour, so each colour is one path here however its
// runs alternate; the travel is one more.
TEST_F(RenderFormatsTest, SvgIsXmlWithOnePathPerColour) {
    SKIP_ON_WINDOWS("xmllint is a Linux program");
    RenderToFile(ThreeRuns(), {}, Path("out.svg"));
    int status = 0;
    RunCommand("xmllint --noout " + Quoted(Path("out.svg")), status);
    ASSERT_EQ(status, 0);
    auto count = [&](const std::string& condition) {
        const std::string query =
            "count(//*[local-name()='path'][@fill='none' and " + condition + "])";
        const std::string n =
            RunCommand("xmllint --xpath \"" + query + "\" " + Quoted(Path("out.svg")), status);
        EXPECT_EQ(status, 0) << query;
        return std::stoi(n);
    };
    for (const auto& [color, paths] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 0}})
        EXPECT_EQ(count("@stroke='" + SvgHex(DefaultPalette()[std::size_t(color)]) + "'"), paths)
            << "colour " << color;
    EXPECT_EQ(count("@stroke-dasharray"), 1);
}

TEST_F(RenderFormatsTest, PdfHasOnePageWithTheCaption) {
    SKIP_ON_WINDOWS("poppler's tools are Linux programs");
    RenderOptions options;
    options.title = "three-runs.t15";
    RenderToFile(ThreeRuns(), options, Path("out.pdf"));
    int status = 0;
    const std::string info = RunCommand("pdfinfo " + Quoted(Path("out.pdf")), status);
    ASSERT_EQ(status, 0) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("three-runs.t15"), std::string::npos) << info;
    const std::string text = RunCommand("pdftotext " + Quoted(Path("out.pdf")) + " -", status);
    EXPECT_NE(text.find("three-runs.t15: 7 stitches, 2 stops, 80.0 x 15.0 mm"), std::string::npos)
        << text;
}

TEST_F(RenderFormatsTest, FailedWriteIsReported) {
    SKIP_WITHOUT_CAIRO();
    for (PictureFormat format : {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf}) {
        std::ofstream out(Path("missing") / "out", std::ios::binary);
        std::string error;
        EXPECT_FALSE(RenderDesign(ThreeRuns(), {}, format, out, error)) << int(format);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
