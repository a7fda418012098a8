#include "tools/schiffli/convert/design_changes.h"

#include "schiffli/core/stitch_type.h"

#include <deque>

namespace {

// How far ahead a point left out or added is looked for at each difference,
// and how far when that finds nothing. The far search is not tried again
// for as many points, so that a design that differs everywhere still costs
// a few comparisons a point.
constexpr int kLookAhead = 16;
constexpr int kFarLookAhead = 1024;

// Needle points of a walk with a window ahead of the current one.
class PointQueue {
public:
    explicit PointQueue(const Design& design) : m_walk(design) {}
    PointQueue(const Design& run, const std::function<bool()>& more) : m_walk(run, more) {}

    // The point k places ahead of the current one; null past the end.
    const NeedlePoint* Peek(int k) {
        while (int(m_ahead.size()) <= k) {
            NeedlePoint p;
            if (!m_walk.NextPlace(p))
                return nullptr;
            m_ahead.push_back(p);
        }
        return &m_ahead[std::size_t(k)];
    }
    void Pop() { m_ahead.pop_front(); }

    // With nothing ahead: the next point straight from the walk, and the
    // one taken so put back in front; or both walks past what they have
    // alike.
    bool Empty() const { return m_ahead.empty(); }
    long SkipAlike(PointQueue& other, int& lastIndex) {
        return m_walk.SkipAlike(other.m_walk, lastIndex);
    }
    bool Take(NeedlePoint& p) { return m_walk.NextPlace(p); }
    void PutBack(const NeedlePoint& p) { m_ahead.push_front(p); }

private:
    NeedlePointWalk m_walk;
    std::deque<NeedlePoint> m_ahead;
};

struct Shift {
    int dx = 0, dy = 0;
    bool operator==(const Shift& o) const { return dx == o.dx && dy == o.dy; }
    bool None() const { return dx == 0 && dy == 0; }
};

Shift shiftBetween(const NeedlePoint& a, const NeedlePoint& b) {
    return {b.point.x - a.point.x, b.point.y - a.point.y};
}

bool samePlace(const NeedlePoint& a, const NeedlePoint& b, const Shift& s) {
    return a.point.x + s.dx == b.point.x && a.point.y + s.dy == b.point.y;
}

bool same(const NeedlePoint* a, const NeedlePoint* b, const Shift& s) {
    return a && b && a->kind == b->kind && samePlace(*a, *b, s);
}

class Comparison {
public:
    Comparison(const Design& written, const Design& back, const std::function<bool()>& more,
               const std::function<void(const DesignChange&)>& report)
        : m_design(written), m_a(written), m_b(back, more), m_report(report) {}

    void Run() {
        while (SkipAlike(), m_a.Peek(0) && m_b.Peek(0))
            Step();
        while (const NeedlePoint* a = m_a.Peek(0))
            Missing(*a);
        while (m_b.Peek(0))
            Added();
    }

private:
    // Points alike in place, kind and colour, most of a design, matched
    // straight from the walks while nothing is shifted or looked ahead at,
    // stitch for stitch where the lists are alike: Step would report nothing
    // for them.
    void SkipAlike() {
        if (!m_shift.None() || !m_a.Empty() || !m_b.Empty())
            return;
        NeedlePoint a, b;
        while (m_compared += m_a.SkipAlike(m_b, m_lastIndex), m_a.Take(a)) {
            if (!m_b.Take(b))
                return m_a.PutBack(a);
            if (a.kind != b.kind || a.point != b.point || a.color != b.color) {
                m_a.PutBack(a);
                return m_b.PutBack(b);
            }
            m_lastIndex = a.index;
            ++m_compared;
        }
    }

    void Step() {
        const NeedlePoint& a = *m_a.Peek(0);
        const NeedlePoint& b = *m_b.Peek(0);
        if (same(&a, &b, m_shift))
            return Matched(a, b);
        if (SteadyShift(3))
            return Matched(*m_a.Peek(0), *m_b.Peek(0));
        if (FindAgain(1, kLookAhead))
            return;
        if (m_compared >= m_farFrom) {
            if (FindAgain(kLookAhead + 1, kFarLookAhead))
                return;
            m_farFrom = m_compared + kFarLookAhead;
        }
        if (a.kind == b.kind && SteadyShift(2))
            return Matched(*m_a.Peek(0), *m_b.Peek(0));
        if (a.kind == b.kind || samePlace(a, b, m_shift))
            return Matched(a, b);
        Missing(a);
    }

    // The current point of one side found again k places ahead on the other,
    // for the smallest k in [from, to]: what lies between is left out or added.
    bool FindAgain(int from, int to) {
        const NeedlePoint& a = *m_a.Peek(0);
        const NeedlePoint& b = *m_b.Peek(0);
        for (int k = from; k <= to; ++k) {
            const NeedlePoint* aheadA = m_a.Peek(k);
            const NeedlePoint* aheadB = m_b.Peek(k);
            if (!aheadA && !aheadB)
                return false;
            if (same(aheadA, &b, m_shift)) {
                while (k--)
                    Missing(*m_a.Peek(0));
                return true;
            }
            if (same(&a, aheadB, m_shift)) {
                while (k--)
                    Added();
                return true;
            }
        }
        return false;
    }

    // The next n points all moved by one shift that is not the current one:
    // from here on, points are compared under it.
    bool SteadyShift(int n) {
        const NeedlePoint* a = m_a.Peek(0);
        const NeedlePoint* b = m_b.Peek(0);
        const Shift s = shiftBetween(*a, *b);
        if (s == m_shift)
            return false;
        for (int k = 0; k < n; ++k)
            if (!same(m_a.Peek(k), m_b.Peek(k), s))
                return false;
        m_shift = s;
        m_shiftCause = FirstWithoutPoint(a->index);
        return true;
    }

    void Matched(const NeedlePoint& a, const NeedlePoint& b) {
        // Points moved by the running shift owe it to where it began.
        const bool shifted = !m_shift.None() && samePlace(a, b, m_shift);
        if (!samePlace(a, b, {})) {
            const int cause = shifted ? m_shiftCause : FirstWithoutPoint(a.index);
            m_report({ChangeKind::kMoved, a.index, Type(cause), Color(a.index), a.kind, b.kind});
        } else if (a.kind != b.kind)
            Report(ChangeKind::kKind, a, &b, a.index);
        if (a.color != b.color)
            Report(ChangeKind::kColor, a, &b, a.index);
        m_lastIndex = a.index;
        ++m_compared;
        m_a.Pop();
        m_b.Pop();
    }

    void Missing(const NeedlePoint& a) {
        Report(ChangeKind::kMissing, a, nullptr, a.index);
        m_lastIndex = a.index;
        ++m_compared;
        m_a.Pop();
    }

    void Added() {
        const NeedlePoint* next = m_a.Peek(0);
        const int before = next ? next->index : m_design.length();
        const int cause = FirstWithoutPoint(before);
        DesignChange change{ChangeKind::kAdded, cause,
                            Type(cause),        Color(cause),
                            NeedleKind::Stitch, m_b.Peek(0)->kind};
        m_report(change);
        m_b.Pop();
    }

    void Report(ChangeKind kind, const NeedlePoint& a, const NeedlePoint* b, int cause) {
        m_report({kind, cause, Type(cause), Color(cause), a.kind, b ? b->kind : a.kind});
    }

    // The first stitch without a needle point of its own after the last one
    // compared and before the stitch `before`: what an added or moved point
    // most likely comes from. The stitch `before` itself when there is none.
    int FirstWithoutPoint(int before) const {
        for (int i = m_lastIndex + 1; i < before; ++i) {
            const unsigned char type = m_design[i].getFlags();
            if (type != 0 && type != 1 && type != 2 && type != 3 && type != 8 && type != 9)
                return i;
        }
        return before < m_design.length() ? before : m_design.length() - 1;
    }

    unsigned char Type(int i) const { return m_design[i].getFlags(); }
    unsigned char Color(int i) const { return m_design[i].getColor(); }

    const Design& m_design;
    PointQueue m_a, m_b;
    const std::function<void(const DesignChange&)>& m_report;
    Shift m_shift;
    int m_shiftCause = 0;
    int m_lastIndex = -1;
    long m_compared = 0; // points of the design done with
    long m_farFrom = 0;  // the next far search waits until then
};

} // namespace

void CompareDesigns(const Design& written, const Design& readBack,
                    const std::function<void(const DesignChange&)>& report) {
    CompareDesigns(
        written, readBack, [] { return false; }, report);
}

void CompareDesigns(const Design& written, const Design& readBack,
                    const std::function<bool()>& more,
                    const std::function<void(const DesignChange&)>& report) {
    if (written.length() == 0)
        return;
    Comparison(written, readBack, more, report).Run();
}
