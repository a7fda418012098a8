#ifndef SCHIFFLI_TOOLS_RENDER_SETTLED_CELLS_H
#define SCHIFFLI_TOOLS_RENDER_SETTLED_CELLS_H

#include <cstdint>
#include <vector>

// Which square cells of an image are wholly one pixel value, found when
// first asked and forgotten where something is painted. A long line whose
// every cell already holds its own opaque colour would change no pixel, and
// costs far more to stroke than to look up.
class SettledCells {
public:
    SettledCells(const std::uint32_t* pixels, int width, int height, int strideBytes);

    // True when every cell within margin of the segment holds pixel.
    bool Holds(double x0, double y0, double x1, double y1, double margin, std::uint32_t pixel);
    // The cells within margin of the segment may have changed.
    void Touch(double x0, double y0, double x1, double y1, double margin);
    // The cells of the box may have changed.
    void TouchBox(double left, double top, double right, double bottom);
    void TouchAll();

    static constexpr int kCell = 32;

private:
    enum : std::uint8_t { kUnknown, kMixed, kUniform };

    bool CellHolds(int cx, int cy, std::uint32_t pixel);
    void Measure(int cx, int cy);
    // Calls visit(cx, cy) for the cells near the segment, until it returns false.
    template <typename Visit>
    bool ForCells(double x0, double y0, double x1, double y1, double margin, Visit visit);

    const std::uint32_t* m_pixels;
    int m_width, m_height, m_stride; // stride in pixels
    int m_columns, m_rows;
    std::vector<std::uint8_t> m_state;
    std::vector<std::uint32_t> m_value;
};

#endif
