#ifndef SCHIFFLI_TESTS_TOOLS_RENDER_TEST_SUPPORT_H
#define SCHIFFLI_TESTS_TOOLS_RENDER_TEST_SUPPORT_H

#include "schiffli/schiffli.h"
#include "tests/support/test_files.h"
#include "tools/schiffli/render/render.h"
#include "tools/schiffli/render/render_layout.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// PNG is drawn with cairo, which the Windows build goes without.
#define SKIP_WITHOUT_CAIRO() SKIP_ON_WINDOWS("PNG is not drawn on Windows")

struct StitchRow {
    unsigned char type;
    short x, y;
    unsigned char color = 0;
};

TevXArray<TevStitch> MakeDesign(std::initializer_list<StitchRow> stitches);

// Colour runs 0, 1, 0 with a colour stop before each of the last two, the
// second one reached by travel: 0..800 x 0..150.
TevXArray<TevStitch> ThreeRuns();

// A path quoted for the shell.
std::string Quoted(const std::filesystem::path& p);

// Renders into a file; fails the test when the renderer refuses.
void RenderToFile(const TevXArray<TevStitch>& design, const RenderOptions& options,
                  const std::filesystem::path& file);

// A PNG read back through cairo, colours without premultiplied alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<RenderColor> pixels;

    const RenderColor& At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    // Pixels of exactly this colour within [x0, x1) x [y0, y1).
    int Count(const RenderColor& c, int x0, int y0, int x1, int y1) const;
    int Count(const RenderColor& c) const { return Count(c, 0, 0, width, height); }
};

Picture LoadPng(const std::filesystem::path& file);

// Runs a command line, returns its standard output; status gets the exit code.
std::string RunCommand(const std::string& command, int& status);

#endif
