// Writes the bundled sample design, examples/flower.csv, to stdout: five
// satin petals, a satin centre after a colour stop, then a second colour
// stop, a jump and a satin stem with a leaf, and last a jump back to the
// centre for a borer eyelet.
// Units are tenths of a millimetre; the flower is 60 mm across. Design y
// runs down, so the stem, at larger y, is below the petals and the flower
// stands upright on a machine and in any other embroidery program.

#include "tools/schiffli/formats/stitch_csv.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x;
    double y;
};

class Builder {
public:
    void Add(unsigned char type, Point p, TevSaurer record = {}) {
        TevStitch s;
        s.setFlags(type);
        s.setPoint(TevCoord<short>(short(std::lround(p.x)), short(std::lround(p.y))));
        s.setColor(static_cast<unsigned char>(m_color));
        s.setSaurer(record);
        m_design.add(s);
        m_at = p;
    }

    // Running stitches of at most `step` units to p.
    void RunTo(Point p, double step = 40) {
        const int n = std::max(1, int(std::ceil(std::hypot(p.x - m_at.x, p.y - m_at.y) / step)));
        const Point from = m_at;
        for (int i = 1; i <= n; ++i)
            Add(kStitchNormal, {from.x + (p.x - from.x) * i / n, from.y + (p.y - from.y) * i / n});
    }

    // Satin along the line a -> b: a zigzag across it whose half width
    // swells to `width` in the middle.
    void Satin(Point a, Point b, double width, int zigzags) {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Point n = {-(b.y - a.y) / len, (b.x - a.x) / len};
        for (int i = 0; i <= zigzags; ++i) {
            const double t = double(i) / zigzags;
            const double w = (i % 2 ? -1 : 1) * (3 + width * std::sin(kPi * t));
            Add(kStitchNormal, {a.x + (b.x - a.x) * t + n.x * w, a.y + (b.y - a.y) * t + n.y * w});
        }
    }

    void ColourStop() {
        ++m_color;
        TevSaurer record;
        record.code = 0xFE;
        record.arg1 = static_cast<std::int16_t>(m_color);
        Add(kStitchStopColor, m_at, record);
    }

    const Design& Result() const { return m_design; }

private:
    Design m_design;
    Point m_at = {0, 0};
    int m_color = 0;
};

Point polar(double radius, double degrees) {
    return {radius * std::cos(degrees * kPi / 180), radius * std::sin(degrees * kPi / 180)};
}

void petals(Builder& b) {
    for (int k = 0; k < 5; ++k) {
        const double angle = -90 - 72 * k; // the top petal first
        b.RunTo(polar(40, angle));
        b.Satin(polar(40, angle), polar(300, angle), 70, 56);
        b.RunTo(polar(40, angle));
    }
}

// From the top down, ending above the stem.
void centre(Builder& b) {
    for (int y = 40, i = 0; y >= -40; y -= 5, ++i) {
        const double x = std::sqrt(40.0 * 40 - y * y);
        b.Add(kStitchNormal, {i % 2 ? x : -x, double(y)});
    }
}

// A hole punched in the middle, with a ring of stitches around it.
void eyelet(Builder& b) {
    b.Add(kStitchJump, {12, 0});
    b.Add(kStitchBorerOn, {12, 0});
    for (int k = 1; k <= 12; ++k)
        b.Add(kStitchNormal, polar(12, -30 * k));
    b.Add(kStitchBorerOff, {12, 0});
    // A borer-off stitch that does not move writes nothing to PAT; the stitch
    // after it is what closes the section there.
    b.Add(kStitchNormal, {20, -4});
}

void stem(Builder& b) {
    b.Add(kStitchJump, {0, 150});
    b.Satin({0, 150}, {0, 700}, 8, 90);
    b.RunTo({0, 450});
    b.Satin({0, 450}, {220, 330}, 45, 36);
    b.RunTo({0, 450});
}

} // namespace

int main() {
    Builder b;
    b.Add(kStitchJump, {0, 0});
    petals(b);
    b.ColourStop();
    centre(b);
    b.ColourStop();
    stem(b);
    eyelet(b);
    TextBytes csv;
    WriteStitchCsv(b.Result(), csv);
    std::cout.write(csv.data(), std::streamsize(csv.size()));
    return std::cout.good() ? 0 : 1;
}
