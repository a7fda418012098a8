#ifndef SCHIFFLI_TOOLS_MODEL_NEEDLE_POINTS_H
#define SCHIFFLI_TOOLS_MODEL_NEEDLE_POINTS_H

#include "tools/schiffli/formats/design.h"

// What every picture and figure of a design is made of: the points where a
// needle or the borer goes down, in stitch order, and the line that reaches
// each of them. Frame moves without the needle (jumps, commands, borer
// switches) do not bend a line: the thread runs straight from one needle
// point to the next, so a long stitch travelled by jumps and the same stitch
// made in one move are the same line.

// One design unit is a tenth of a millimetre.
constexpr double kMillimetresPerUnit = 0.1;

// Lines longer than this are travel: thread the operator cuts afterwards.
// Well above the satin of ordinary designs.
constexpr double kDefaultFloatLimit = 200;

enum class NeedleKind : unsigned char {
    Stitch, // an ordinary stitch
    Stop,   // the machine stops here, for a new colour or the operator
    Hole,   // an ordinary stitch inside a borer section: the borer cuts there
};

enum class LineKind : unsigned char {
    None,     // nothing reaches the point: the first stitch or stop, the first hole of a section
    Stitched, // thread on the fabric
    Travel,   // thread longer than the float limit
    Borer,    // from the previous hole of the same section; no thread
};

struct NeedlePoint {
    int index = 0; // of the stitch in the design
    TevCoord<short> point;
    unsigned char color = 0; // the stitch's colour; for a stop, the colour after it
    NeedleKind kind = NeedleKind::Stitch;

    // The line that reaches the point. Thread joins stitches and stops, over
    // any holes between them; borer lines join the holes of one section.
    LineKind line = LineKind::None;
    TevCoord<short> from;
    // The thread in the needle along the line: the colour before a stop.
    unsigned char lineColor = 0;

    // In design units, on the exact differences.
    double LineLength() const;
};

// Walks the needle points of a design, one at a time, in stitch order.
// Holds no copy of the design, which must outlive the walk.
class NeedlePointWalk {
public:
    explicit NeedlePointWalk(const Design& design, double floatLimit = kDefaultFloatLimit);

    // The next needle point; false once the design is done.
    bool Next(NeedlePoint& point);

private:
    bool IsTravel(const TevCoord<short>& from, const TevCoord<short>& to) const;

    const Design& m_design;
    double m_floatLimit;
    int m_next = 0;
    bool m_inBorer = false;
    bool m_thread = false; // a stitch or stop came before
    NeedlePoint m_lastThread;
    bool m_hole = false; // the last needle point was a hole of the current section
    TevCoord<short> m_lastHole;
};

// A line of kind LineKind::Stitched or LineKind::Travel.
inline bool IsThread(LineKind line) {
    return line == LineKind::Stitched || line == LineKind::Travel;
}

#endif
