#ifndef SCHIFFLI_TOOLS_RENDER_LINE_BATCH_H
#define SCHIFFLI_TOOLS_RENDER_LINE_BATCH_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/render/render_canvas.h"
#include "tools/schiffli/render/render_layout.h"

#include <array>
#include <cstdint>
#include <vector>

// Paths are painted every so many pieces: memory stays flat, and cairo
// strokes many short paths much faster than one long self-crossing one.
constexpr int kPiecesPerPath = 256;

// Lines of one style gathered into paths. What cannot change the picture is
// left out: a line of no length, a line the path already holds, and on a
// raster a line ending within a pixel of where the path stands.
class LineBatch {
public:
    LineBatch(Canvas& canvas, const Placement& placement, const LineStyle& style);

    // True once the path holds kPiecesPerPath pieces; the owner flushes.
    bool Add(const TevCoord<short>& from, const TevCoord<short>& to);
    void Flush();

private:
    std::size_t Slot(std::uint64_t key) const;

    Canvas& m_canvas;
    Placement m_placement;
    LineStyle m_style;
    double m_resolution;
    std::vector<PathPoint> m_points;
    int m_pieces = 0;
    TevCoord<short> m_lastTo;
    bool m_penNear = false; // the pen stands within the resolution of m_lastTo
    PathPoint m_at{0, 0, false};
    // The lines of the current path, by their ends: open addressing, 0 is free.
    std::array<std::uint64_t, 4 * kPiecesPerPath> m_seen{};
};

// Discs or squares of one style and size, painted kPiecesPerPath at a time;
// a shape on the spot of the one before it is left out. The owner flushes
// at the end.
class SpotBatch {
public:
    enum class Shape { Circle, Square };

    SpotBatch(Canvas& canvas, const Placement& placement, const ShapeStyle& style, Shape shape,
              double size);
    void Add(const TevCoord<short>& at);
    void Flush();

private:
    Canvas& m_canvas;
    Placement m_placement;
    ShapeStyle m_style;
    Shape m_shape;
    double m_size;
    double m_resolution;
    std::vector<PictureSpot> m_spots;
};

#endif
