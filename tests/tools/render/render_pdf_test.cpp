// The PDF page as real readers see it: poppler draws it and reads its text,
// qpdf checks its structure.
#include "tests/support/test_files.h"
#include "tests/tools/render/render_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Three runs and a borer section with its holes, whose highlight has alpha.
TevXArray<TevStitch> EveryMark() {
    TevXArray<TevStitch> design = ThreeRuns();
    const TevXArray<TevStitch> borer =
        MakeDesign({{8, 850, 100}, {0, 900, 100}, {0, 950, 100}, {9, 950, 100}, {0, 1000, 150}});
    for (int i = 0; i < borer.length(); ++i)
        design.add(borer[i]);
    return design;
}

bool Near(const RenderColor& a, const RenderColor& b) {
    return std::abs(a.r - b.r) <= 40 && std::abs(a.g - b.g) <= 40 && std::abs(a.b - b.b) <= 40;
}

// Of the pixels near colour c above row end in from: how many, and the share
// that have a pixel near that colour within a pixel of them in to.
std::pair<int, double> Found(const Picture& from, const Picture& to, const RenderColor& c,
                             int end) {
    int of = 0, found = 0;
    for (int y = 0; y < end; ++y)
        for (int x = 0; x < from.width; ++x) {
            if (!Near(from.At(x, y), c))
                continue;
            ++of;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < to.width && ny < to.height &&
                           Near(to.At(nx, ny), c);
                }
            found += near;
        }
    return {of, of ? double(found) / of : 0};
}

class RenderPdfTest : public TempDirTest {
protected:
    void SetUp() override {
        SKIP_ON_WINDOWS("poppler's and qpdf's tools are Linux programs");
        TempDirTest::SetUp();
    }

    std::string Run(const std::string& command) {
        int status = 0;
        const std::string out = RunCommand(command + " 2>&1", status);
        EXPECT_EQ(status, 0) << command << "\n" << out;
        return out;
    }

    // The page drawn by poppler at a pixel a point.
    Picture Drawn(const std::filesystem::path& pdf) {
        Run("pdftoppm -r 72 -png -singlefile " + Quoted(pdf) + " " + Quoted(Path("page")));
        return LoadPng(Path("page.png"));
    }

    void ExpectSound(const std::filesystem::path& pdf) {
        EXPECT_NE(Run("qpdf --check " + Quoted(pdf)).find("No syntax or stream encoding errors"),
                  std::string::npos);
        EXPECT_EQ(Run("pdfinfo " + Quoted(pdf)).find("Syntax"), std::string::npos);
    }
};

TEST_F(RenderPdfTest, PageShowsWhatThePngShowsWhereItShowsIt) {
    RenderOptions options;
    options.width = 1200;
    RenderToFile(EveryMark(), options, Path("out.png"));
    RenderToFile(EveryMark(), options, Path("out.pdf"));
    ExpectSound(Path("out.pdf"));
    const Picture png = LoadPng(Path("out.png"));
    const Picture pdf = Drawn(Path("out.pdf"));
    ASSERT_EQ(pdf.width, png.width);
    ASSERT_EQ(pdf.height, png.height);
    auto over = [](int channel) { return 255 - kBorerColor.a * (255 - channel) / 255; };
    const RenderColor highlight{static_cast<unsigned char>(over(kBorerColor.r)),
                                static_cast<unsigned char>(over(kBorerColor.g)),
                                static_cast<unsigned char>(over(kBorerColor.b))};
    // The fonts differ: the drawing above the footer only; and the
    // smoothing, which leaves few pixels of the thin travel and outlines
    // near their colour.
    const int end = int(LayoutFor(MeasureDesign(EveryMark()), 1200, 2).footerTop);
    for (const RenderColor& c : {DefaultPalette()[0], DefaultPalette()[1], highlight}) {
        SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
        const auto [inPng, shareInPdf] = Found(png, pdf, c, end);
        const auto [inPdf, shareInPng] = Found(pdf, png, c, end);
        EXPECT_GT(inPng, 20);
        EXPECT_GT(inPdf, 20);
        EXPECT_GT(shareInPdf, 0.9);
        EXPECT_GT(shareInPng, 0.9);
    }
}

// The title names the document in any script; the caption is text that
// readers find, glyph outlines beyond the standard font's encoding with the
// text unseen above them, '?' where it fails.
TEST_F(RenderPdfTest, TitleAndCaptionSurviveAnyName) {
    const struct {
        const char* title;
        const char* caption;
    } cases[] = {
        {"plain.t15", "plain.t15: "},
        {"caf\xc3\xa9 \xe2\x82\xac(1)\\.t15", "caf\xc3\xa9 \xe2\x82\xac(1)\\.t15: "},
        {"\xd1\x80\xd0\xbe\xd0\xb7\xd0\xb0.t15", "????.t15: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        RenderOptions options;
        options.title = c.title;
        RenderToFile(EveryMark(), options, Path("out.pdf"));
        ExpectSound(Path("out.pdf"));
        EXPECT_NE(Run("pdfinfo " + Quoted(Path("out.pdf")))
                      .find(std::string("Title:") + std::string(11, ' ') + c.title + "\n"),
                  std::string::npos);
        EXPECT_NE(Run("pdftotext " + Quoted(Path("out.pdf")) + " -").find(c.caption),
                  std::string::npos);
    }
}

// A name beyond the encoding is drawn, not left blank: its outlines ink the
// caption where a name of the same length in the font does.
TEST_F(RenderPdfTest, TextBeyondTheFontIsDrawnAsOutlines) {
    const RenderLayout l = LayoutFor(MeasureDesign(EveryMark()), 1200, 2);
    auto captionInk = [&](const char* title) {
        RenderOptions options;
        options.title = title;
        RenderToFile(EveryMark(), options, Path("out.pdf"));
        const Picture p = Drawn(Path("out.pdf"));
        int ink = 0;
        for (int y = int(l.footerTop); y < p.height; ++y)
            for (int x = 0; x < 120; ++x)
                ink += p.At(x, y).r < 128;
        return ink;
    };
    const int latin = captionInk("xxxxxxxx.t15");
    EXPECT_GT(captionInk("\xd1\x80\xd0\xbe\xd0\xb7\xd0\xb0\xd1\x80\xd0\xbe\xd0\xb7\xd0\xb0.t15"),
              latin / 2);
    EXPECT_GT(latin, 20);
}

} // namespace
