#include "tests/tools/render/render_test_support.h"

#include "tools/schiffli/formats/file_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#if !defined(_WIN32)
#include <cairo.h>
#include <sys/wait.h>
#endif

TevXArray<TevStitch> MakeDesign(std::initializer_list<StitchRow> stitches) {
    TevXArray<TevStitch> design;
    for (const StitchRow& row : stitches) {
        TevStitch s;
        s.setFlags(row.type);
        s.setPoint(TevCoord<short>(row.x, row.y));
        s.setColor(row.color);
        design.add(s);
    }
    return design;
}

// Colour runs 0, 1, 0 with a colour stop before each of the last two, the
// second one reached by travel: 0..800 x 0..150.
TevXArray<TevStitch> ThreeRuns() {
    return MakeDesign({{0, 0, 0},
                       {0, 100, 150},
                       {0, 200, 0},
                       {2, 200, 0, 1},
                       {0, 300, 150, 1},
                       {0, 400, 0, 1},
                       {1, 500, 100, 1},
                       {2, 650, 100, 0},
                       {0, 700, 0},
                       {0, 800, 150}});
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

void RenderToFile(const TevXArray<TevStitch>& design, const RenderOptions& options,
                  const std::filesystem::path& file) {
    const PictureKind* kind = FileKindOf(file).picture;
    ASSERT_TRUE(kind) << file;
    std::ofstream out(file, std::ios::binary);
    std::string error;
    ASSERT_TRUE(RenderDesign(design, options, kind->format, out, error)) << error;
}

int Picture::Count(const RenderColor& c, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            n += At(x, y) == c;
    return n;
}

#if !defined(_WIN32)
Picture LoadPng(const std::filesystem::path& file) {
    Picture picture;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << file;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        picture.width = cairo_image_surface_get_width(s);
        picture.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                std::uint32_t argb;
                std::memcpy(&argb, data + y * stride + x * 4, 4);
                const unsigned a = argb >> 24;
                auto channel = [&](int shift) {
                    const unsigned v = (argb >> shift) & 0xFF;
                    return static_cast<unsigned char>(a ? (v * 255 + a / 2) / a : 0);
                };
                picture.pixels.push_back(
                    {channel(16), channel(8), channel(0), static_cast<unsigned char>(a)});
            }
    }
    cairo_surface_destroy(s);
    return picture;
}

std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

#else

Picture LoadPng(const std::filesystem::path& file) {
    ADD_FAILURE() << "no PNG is drawn or read on Windows: " << file;
    return {};
}

std::string RunCommand(const std::string& command, int& status) {
    ADD_FAILURE() << "no POSIX command line on Windows: " << command;
    status = -1;
    return {};
}

#endif
