#ifndef SCHIFFLI_TOOLS_MODEL_NEEDLE_POINTS_H
#define SCHIFFLI_TOOLS_MODEL_NEEDLE_POINTS_H

#include "schiffli/codec/stitch_type.h"
#include "tools/schiffli/formats/design.h"

#include <functional>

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
    Travel,   // thread longer than the float limit, or across a trim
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
    // The first jump of the trim that the line crosses; -1 for none.
    int trimStart = -1;

    // In design units, on the exact differences.
    double LineLength() const;
};

// Walks the needle points of a design, one at a time, in stitch order.
// Holds no copy of the design, which must outlive the walk and not change
// during it.
class NeedlePointWalk {
public:
    explicit NeedlePointWalk(const Design& design, double floatLimit = kDefaultFloatLimit);
    // A walk by NextPlace over a list that comes in runs: once the walk is
    // through run, more puts the next run in it (false when none is left).
    // Indexes count within the run.
    NeedlePointWalk(const Design& run, std::function<bool()> more);

    // The next needle point; false once the design is done.
    bool Next(NeedlePoint& point);

    // The same without the line (index, point, colour and kind only), which
    // is all a comparison of two designs looks at. A walk takes its points
    // one way or the other, not both.
    bool NextPlace(NeedlePoint& point);

    // Moves this walk and other, both taken by NextPlace, past the needle
    // points they have alike stitch for stitch: the same stitches, stops and
    // borer switches, of one type each, at the same places and colours. It
    // stops at the first that differs, where NextPlace goes on. Gives how
    // many points were passed; lastIndex becomes the index in this walk of
    // the last of them, when there was one.
    long SkipAlike(NeedlePointWalk& other, int& lastIndex);

private:
    bool Thread(const TevStitch& s, NeedleKind kind, NeedlePoint& p);
    bool Hole(const TevStitch& s, NeedlePoint& p);
    bool PlaceInRun(NeedlePoint& p);
    bool NextRun();

    const Design* m_run = nullptr;
    std::function<bool()> m_more; // empty for a whole list
    const TevStitch* m_stitches;
    int m_count;
    double m_limitSquared;
    int m_next = 0;
    bool m_inBorer = false;
    bool m_thread = false; // a stitch or stop came before
    // Of that stitch or stop. Kept apart, not as the point just written:
    // reading that back whole waits on its stores.
    TevCoord<short> m_lastThreadPoint;
    unsigned char m_lastThreadColor = 0;
    int m_jumps = 0;     // since the last needle point
    int m_firstJump = 0; // of them
    bool m_hole = false; // the last needle point was a hole of the current section
    TevCoord<short> m_lastHole;
};

// In the header: a comparison takes a point from two walks in one loop.
inline bool NeedlePointWalk::NextPlace(NeedlePoint& p) {
    do {
        if (PlaceInRun(p))
            return true;
    } while (m_more && NextRun());
    return false;
}

inline bool NeedlePointWalk::PlaceInRun(NeedlePoint& p) {
    const TevStitch* const stitches = m_stitches;
    const int n = m_count;
    for (int i = m_next; i < n; ++i) {
        const unsigned char type = stitches[i].getFlags();
        if (type == kStitchBorerOn || type == kStitchBorerOff) {
            m_inBorer = type == kStitchBorerOn;
            m_hole = false;
            continue;
        }
        if (type != kStitchNormal && type != kStitchStopColor && type != kStitchStop)
            continue;
        m_next = i + 1;
        p = NeedlePoint();
        p.index = i;
        p.point = stitches[i].getPoint();
        p.color = stitches[i].getColor();
        p.kind = type != kStitchNormal ? NeedleKind::Stop
                 : m_inBorer           ? NeedleKind::Hole
                                       : NeedleKind::Stitch;
        return true;
    }
    m_next = n;
    return false;
}

// Every stitch, stop and hole of the design, as a picture shows them.
int CountNeedlePoints(const Design& design);

// A line of kind LineKind::Stitched or LineKind::Travel.
inline bool IsThread(LineKind line) {
    return line == LineKind::Stitched || line == LineKind::Travel;
}

#endif
