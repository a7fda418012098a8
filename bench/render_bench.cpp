// Each case draws a design and, in the same iteration, its floor: cairo
// stroking the same segments onto an image of the same size, in paths of the
// same length, as plainly as cairo allows.
#include "bench/bench_design.h"
#include "tools/schiffli/render/render.h"
#include "tools/schiffli/render/render_layout.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Counts what is written and keeps nothing, so no case pays for memory.
class CountingBuffer : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += std::size_t(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return traits_type::not_eof(c);
    }
};

cairo_status_t Discard(void*, const unsigned char*, unsigned int) {
    return CAIRO_STATUS_SUCCESS;
}

TevStitch StitchAt(int x, int y, unsigned char type, unsigned char color = 0) {
    TevStitch s;
    s.setPoint(TevCoord<short>(short(x), short(y)));
    s.setFlags(type);
    s.setColor(color);
    return s;
}

// Geometries that have cost the renderer most: every stitch across the
// whole frame, every stitch a colour stop somewhere else, every stitch on
// the same point.
TevXArray<TevStitch> MakeCornerToCorner(int n) {
    TevXArray<TevStitch> d;
    for (int i = 0; i < n; ++i)
        d.add(i % 2 ? StitchAt(32767, 32767, 0) : StitchAt(-32768, -32768, 0));
    return d;
}

// A walk of short steps, every stitch a colour stop. Stops spread at random
// over the whole frame would make a million lines across the picture, which
// takes cairo minutes to stroke in any case.
TevXArray<TevStitch> MakeAllStops(int n) {
    TevXArray<TevStitch> d;
    unsigned state = 1;
    int x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        x = std::clamp(x + int((state >> 8) % 61) - 30, -10000, 10000);
        state = state * 1103515245u + 12345u;
        y = std::clamp(y + int((state >> 8) % 61) - 30, -10000, 10000);
        d.add(StitchAt(x, y, 2, static_cast<unsigned char>(i % 20)));
    }
    return d;
}

// Stitches anywhere in the frame: lines across the picture, which soon
// change none of its pixels.
TevXArray<TevStitch> MakeRandomFullRange(int n) {
    TevXArray<TevStitch> d;
    unsigned state = 7;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        const int x = int(state >> 16) - 32768;
        state = state * 1103515245u + 12345u;
        d.add(StitchAt(x, int(state >> 16) - 32768, 0));
    }
    return d;
}

TevXArray<TevStitch> MakeOnePoint(int n) {
    TevXArray<TevStitch> d;
    for (int i = 0; i < n; ++i)
        d.add(StitchAt(0, 0, 0));
    return d;
}

enum class Shape { Realistic, CornerToCorner, AllStops, OnePoint, RandomFullRange };

const TevXArray<TevStitch>& Design(Shape shape, int n) {
    static std::map<std::pair<Shape, int>, TevXArray<TevStitch>> cache;
    auto it = cache.find({shape, n});
    if (it != cache.end())
        return it->second;
    TevXArray<TevStitch> d;
    switch (shape) {
    case Shape::Realistic:
        d = MakeBenchDesign(n);
        break;
    case Shape::CornerToCorner:
        d = MakeCornerToCorner(n);
        break;
    case Shape::AllStops:
        d = MakeAllStops(n);
        break;
    case Shape::OnePoint:
        d = MakeOnePoint(n);
        break;
    case Shape::RandomFullRange:
        d = MakeRandomFullRange(n);
        break;
    }
    return cache.emplace(std::make_pair(shape, n), d).first->second;
}

// The floor: every segment between consecutive stitches stroked in one
// colour, 256 to a path, then the image encoded when the case is a PNG.
double FloorSeconds(const TevXArray<TevStitch>& design, int width, bool encode) {
    const auto start = Clock::now();
    const RenderLayout l = LayoutFor(MeasureDesign(design), width);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.width, l.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_set_line_width(cr, l.lineWidth);
    cairo_move_to(cr, l.ToX(design[0].getPoint().x), l.ToY(design[0].getPoint().y));
    for (int i = 1; i < design.length(); ++i) {
        const TevCoord<short> p = design[i].getPoint();
        cairo_line_to(cr, l.ToX(p.x), l.ToY(p.y));
        if (i % 256 == 0) {
            cairo_stroke(cr);
            cairo_move_to(cr, l.ToX(p.x), l.ToY(p.y));
        }
    }
    cairo_stroke(cr);
    if (encode)
        cairo_surface_write_to_png_stream(surface, Discard, nullptr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// width 0 draws at the default width. Random stitches are held to the floor of the realistic design of their number:
// stroking every one of their lines is what the renderer must not do.
void Render(benchmark::State& state, PictureFormat format, Shape shape, int width = 0) {
    const int n = int(state.range(0));
    const TevXArray<TevStitch>& design = Design(shape, n);
    const TevXArray<TevStitch>& floorDesign =
        Design(shape == Shape::RandomFullRange ? Shape::Realistic : shape, n);
    RenderOptions options;
    if (width)
        options.width = width;
    double op = 0, floor = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        std::string error;
        const auto start = Clock::now();
        if (!RenderDesign(design, options, format, out, error))
            throw std::runtime_error(error);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        op += s;
        bytes = buffer.bytes;
        floor += FloorSeconds(floorDesign, options.width, format == PictureFormat::Png);
    }
    const double iterations = double(state.iterations());
    state.counters["ns_per_stitch"] = op / iterations / n * 1e9;
    state.counters["floor_ns_per_stitch"] = floor / iterations / n * 1e9;
    state.counters["ratio_to_floor"] = op / floor;
    state.counters["output_bytes"] = double(bytes);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100000, 1000000})
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

// Geometries whose floor takes seconds: a million stitches, a few times.
void FewSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000000);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK_CAPTURE(Render, PNG, PictureFormat::Png, Shape::Realistic)->Apply(Sizes);
BENCHMARK_CAPTURE(Render, SVG, PictureFormat::Svg, Shape::Realistic)->Apply(Sizes);
BENCHMARK_CAPTURE(Render, PDF, PictureFormat::Pdf, Shape::Realistic)->Apply(Sizes);
BENCHMARK_CAPTURE(Render, PNG_corners, PictureFormat::Png, Shape::CornerToCorner)
    ->Apply(FewSizes);
BENCHMARK_CAPTURE(Render, SVG_corners, PictureFormat::Svg, Shape::CornerToCorner)
    ->Apply(FewSizes);
BENCHMARK_CAPTURE(Render, PNG_stops, PictureFormat::Png, Shape::AllStops)->Apply(FewSizes);
BENCHMARK_CAPTURE(Render, SVG_stops, PictureFormat::Svg, Shape::AllStops)->Apply(FewSizes);
// A million lines across the picture: once it no longer changes, a stitch
// must cost little more than one of a realistic design.
void OneRun(benchmark::internal::Benchmark* b) {
    b->Arg(1000000);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_CAPTURE(Render, PNG_random, PictureFormat::Png, Shape::RandomFullRange)->Apply(OneRun);
BENCHMARK_CAPTURE(Render, PNG_random_8000, PictureFormat::Png, Shape::RandomFullRange, 8000)
    ->Apply(OneRun);
BENCHMARK_CAPTURE(Render, PNG_point, PictureFormat::Png, Shape::OnePoint)->Apply(Sizes);

} // namespace
