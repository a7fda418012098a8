#ifndef SCHIFFLI_TOOLS_RENDER_SETTLED_CELLS_H
#define SCHIFFLI_TOOLS_RENDER_SETTLED_CELLS_H

#include <cstdint>
#include <vector>

// Which square cells of an image are wholly one pixel value (to within a
// level of the colour asked for), found when first asked and forgotten
// where something else is painted. A line over cells that already hold its
// own opaque colour would change no pixel, and costs far more to stroke
// than to look up.
class SettledCells {
public:
    SettledCells(const std::uint32_t* pixels, int width, int height, int strideBytes);

    struct Segment {
        double x0, y0, x1, y1;
    };
    // Part of a segment, as fractions of the way from its start.
    struct Stretch {
        double from, to;
    };

    // Appends the stretches, in order, whose stroke reaching margin beyond
    // them could change a pixel: all but those with every cell within reach
    // holding pixel. None when the whole segment changes nothing.
    void Unsettled(const Segment& s, double margin, std::uint32_t pixel, std::vector<Stretch>& out);
    // The cells within margin of the segment were painted with pixel, opaque
    // or not. Opaque paint leaves a cell wholly of its colour as it was (to
    // within one level, which no one sees).
    void Painted(const Segment& s, double margin, std::uint32_t pixel, bool opaque);
    // The cells of the box may have changed.
    void TouchBox(double left, double top, double right, double bottom);
    void TouchAll();

    static constexpr int kCell = 16;

private:
    enum : std::uint8_t { kUnknown, kMixed, kUniform };

    std::size_t At(int cx, int cy) const {
        return std::size_t(cy) * std::size_t(m_columns) + std::size_t(cx);
    }
    bool CellHolds(int cx, int cy, std::uint32_t pixel);
    void Measure(int cx, int cy, std::uint32_t pixel);

    const std::uint32_t* m_pixels;
    int m_width, m_height, m_stride; // stride in pixels
    int m_columns, m_rows;
    std::vector<std::uint8_t> m_state;
    std::vector<std::uint32_t> m_value;
    std::vector<std::uint8_t> m_slabSettled; // scratch of Unsettled
};

#endif
