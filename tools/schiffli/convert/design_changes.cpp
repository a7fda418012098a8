#include "tools/schiffli/convert/design_changes.h"

#include "schiffli/codec/stitch_type.h"

#include <vector>

namespace {

// A stretch of changes is aligned once this many needle points in a row
// match after it, or both designs end.
constexpr int kAnchor = 4;

// What a comparison looks at of a needle point.
struct Place {
    int index = 0;
    TevCoord<short> point;
    unsigned char color = 0;
    NeedleKind kind = NeedleKind::Stitch;
};

// Needle points of a walk with a window ahead of the current one. The
// window grows to the widest alignment and is then used again.
class PointQueue {
public:
    explicit PointQueue(const Design& design) : m_walk(design) {}
    PointQueue(const Design& run, const std::function<bool()>& more) : m_walk(run, more) {}

    // The point k places ahead of the current one; null past the end.
    const Place* Peek(int k) {
        const std::size_t ahead = std::size_t(k);
        if (ahead < m_size)
            return &m_ring[(m_head + ahead) & m_mask];
        return Fill(ahead);
    }
    void Pop() {
        m_head = (m_head + 1) & m_mask;
        --m_size;
    }

    // With nothing ahead: both walks moved past what they have alike.
    bool Empty() const { return m_size == 0; }
    long SkipAlike(PointQueue& other, int& lastIndex) {
        return m_walk.SkipAlike(other.m_walk, lastIndex);
    }

private:
    const Place* Fill(std::size_t ahead) {
        while (m_size <= ahead) {
            if (m_size == m_ring.size())
                Grow();
            NeedlePoint p;
            if (!m_walk.NextPlace(p))
                return nullptr;
            m_ring[(m_head + m_size) & m_mask] = {p.index, p.point, p.color, p.kind};
            ++m_size;
        }
        return &m_ring[(m_head + ahead) & m_mask];
    }

    void Grow() {
        std::vector<Place> wider(m_ring.empty() ? 64 : 2 * m_ring.size());
        for (std::size_t i = 0; i < m_size; ++i)
            wider[i] = m_ring[(m_head + i) & m_mask];
        m_ring.swap(wider);
        m_mask = m_ring.size() - 1;
        m_head = 0;
    }

    NeedlePointWalk m_walk;
    std::vector<Place> m_ring; // a power of two long
    std::size_t m_mask = 0, m_head = 0, m_size = 0;
};

struct Shift {
    int dx = 0, dy = 0;
    bool operator==(const Shift& o) const { return dx == o.dx && dy == o.dy; }
    bool None() const { return dx == 0 && dy == 0; }
};

Shift shiftBetween(const Place& a, const Place& b) {
    return {b.point.x - a.point.x, b.point.y - a.point.y};
}

bool samePlace(const Place& a, const Place& b, const Shift& s) {
    return a.point.x + s.dx == b.point.x && a.point.y + s.dy == b.point.y;
}

// Points that align: the same place, both stops or neither. A hole read
// back as a stitch is the same needle point of another kind; a stitch
// beside a stop at its place is one of its own.
bool alike(const Place& a, const Place& b, const Shift& s) {
    return samePlace(a, b, s) && (a.kind == NeedleKind::Stop) == (b.kind == NeedleKind::Stop);
}

// The first of a stretch of needle points at each place, stops apart from
// the rest: which points of one walk have a point alike in the other.
// Cleared by a new generation, so it is filled again without freeing.
class FirstAtPlace {
public:
    void Clear(std::size_t most) {
        if (m_slots.size() < 2 * most) {
            std::size_t size = 64;
            while (size < 2 * most)
                size *= 2;
            m_slots.assign(size, Slot());
            m_generation = 0;
        }
        ++m_generation;
    }

    // Keeps n as the first at p's place when none came before.
    void Add(int x, int y, bool stop, int n) {
        Slot& slot = Find(x, y, stop);
        if (slot.generation != m_generation)
            slot = {x, y, stop, n, m_generation};
    }

    // The first added at the place, -1 when none.
    int First(int x, int y, bool stop) {
        const Slot& slot = Find(x, y, stop);
        return slot.generation == m_generation ? slot.n : -1;
    }

private:
    struct Slot {
        int x = 0, y = 0;
        bool stop = false;
        int n = 0;
        unsigned generation = 0;
    };

    Slot& Find(int x, int y, bool stop) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i =
            ((unsigned(x) * 0x9E3779B1u) ^ (unsigned(y) * 0x85EBCA77u) ^ unsigned(stop)) & mask;
        for (;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.generation != m_generation ||
                (slot.x == x && slot.y == y && slot.stop == stop))
                return slot;
        }
    }

    std::vector<Slot> m_slots;
    unsigned m_generation = 0;
};

// The fewest points left out and added that bring the two walks back to
// points in the same places, found as a diff finds the fewest lines: the
// furthest point each number of changes reaches on each diagonal, with the
// moves between them kept to trace the way back.
class Alignment {
public:
    // An edit of the way found: a point of the design left out (x moves) or
    // one read back added (y moves), after `alike` points matched.
    struct Edit {
        int alike;
        bool leftOut;
    };

    // The edits up to the next kAnchor points alike (or the ends), at most
    // maxEdits of them; false when more are needed. Points compare by place
    // under the shift.
    bool Find(PointQueue& a, PointQueue& b, const Shift& shift, int maxEdits) {
        m_edits.clear();
        for (int d = 0; d <= maxEdits; ++d) {
            m_reach.resize(std::size_t(d + 1) * std::size_t(d + 1));
            for (int k = -d; k <= d; k += 2) {
                const int x = Start(d, k);
                const int run = x < 0 ? -1 : Alike(a, b, shift, x, x - k);
                if (run < 0) {
                    Reach(d, k) = kDead;
                    continue;
                }
                if (run == kAnchor || Ends(a, b, x + run, x + run - k)) {
                    Trace(d, k);
                    return true;
                }
                Reach(d, k) = x + run;
            }
        }
        return false;
    }

    const std::vector<Edit>& Edits() const { return m_edits; }

    // Whether no way of maxEdits changes can exist, told without the search:
    // no point ahead in one walk is alike any in reach in the other, so
    // every way is changes only and runs out before both ends.
    bool Hopeless(PointQueue& a, PointQueue& b, const Shift& s, int maxEdits) {
        const int lengthA = Length(a, maxEdits + 1);
        const int lengthB = Length(b, maxEdits + 1);
        if (lengthA + lengthB <= maxEdits)
            return false;
        m_places.Clear(std::size_t(lengthB));
        for (int j = 0; j < lengthB; ++j) {
            const Place& q = *b.Peek(j);
            m_places.Add(q.point.x, q.point.y, q.kind == NeedleKind::Stop, j);
        }
        for (int i = 0; i < lengthA; ++i) {
            const Place& p = *a.Peek(i);
            const int j =
                m_places.First(p.point.x + s.dx, p.point.y + s.dy, p.kind == NeedleKind::Stop);
            if (j >= 0 && i + j <= maxEdits)
                return false;
        }
        return true;
    }

    // Points alike from (x, y) on, up to kAnchor; -1 when (x, y) lies past
    // an end.
    static int Alike(PointQueue& a, PointQueue& b, const Shift& s, int x, int y) {
        if (y < 0 || (x > 0 && !a.Peek(x - 1)) || (y > 0 && !b.Peek(y - 1)))
            return -1;
        int n = 0;
        for (; n < kAnchor; ++n) {
            const Place* p = a.Peek(x + n);
            const Place* q = b.Peek(y + n);
            if (!p || !q || !alike(*p, *q, s))
                break;
        }
        return n;
    }

    // The points alike from (x, y) on when they anchor a way (kAnchor of
    // them, or as many as lead to both ends); -1 when they do not.
    static int Anchor(PointQueue& a, PointQueue& b, const Shift& s, int x, int y) {
        const int run = Alike(a, b, s, x, y);
        return run == kAnchor || (run >= 0 && Ends(a, b, x + run, y + run)) ? run : -1;
    }

private:
    static constexpr int kDead = -1;

    // Round d keeps the reach of diagonals -d, -d + 2, ..., d at d * d on.
    int& Reach(int d, int k) {
        return m_reach[std::size_t(d) * std::size_t(d) + std::size_t((k + d) / 2)];
    }
    int Reach(int d, int k) const {
        return m_reach[std::size_t(d) * std::size_t(d) + std::size_t((k + d) / 2)];
    }

    // Whether diagonal k at d changes comes from k + 1 (a point added) rather
    // than k - 1 (one left out).
    bool FromAbove(int d, int k) const {
        if (k == -d)
            return true;
        if (k == d)
            return false;
        return Reach(d - 1, k - 1) < Reach(d - 1, k + 1);
    }

    // Where diagonal k starts at d changes, before its points alike; -1 when
    // no way of d changes reaches it.
    int Start(int d, int k) const {
        if (d == 0)
            return 0;
        const bool above = FromAbove(d, k);
        const int from = Reach(d - 1, above ? k + 1 : k - 1);
        if (from == kDead)
            return -1;
        return above ? from : from + 1;
    }

    // The points ahead in a walk, up to most.
    static int Length(PointQueue& q, int most) {
        int n = 0;
        while (n < most && q.Peek(n))
            ++n;
        return n;
    }

    static bool Ends(PointQueue& a, PointQueue& b, int x, int y) {
        return y >= 0 && !a.Peek(x) && !b.Peek(y);
    }

    // The edits of the way to diagonal k at d changes, in their order, each
    // with the points alike that lead to it.
    void Trace(int d, int k) {
        m_edits.resize(std::size_t(d));
        for (; d > 0; --d) {
            const bool above = FromAbove(d, k);
            const int prevK = above ? k + 1 : k - 1;
            const int alikeFrom = d == 1 ? 0 : Start(d - 1, prevK);
            m_edits[std::size_t(d - 1)] = {Reach(d - 1, prevK) - alikeFrom, !above};
            k = prevK;
        }
    }

    std::vector<int> m_reach;
    std::vector<Edit> m_edits;
    FirstAtPlace m_places;
};

class Comparison {
public:
    Comparison(const Design& written, const Design& back, const std::function<bool()>& more,
               const std::function<void(const DesignChange&)>& report)
        : m_design(written), m_a(written), m_b(back, more), m_report(report) {}

    void Run() {
        while (SkipAlike(), m_a.Peek(0) && m_b.Peek(0))
            if (!Step())
                return TooMany();
        while (const Place* a = m_a.Peek(0))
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
        if (m_shift.None() && m_a.Empty() && m_b.Empty())
            m_compared += m_a.SkipAlike(m_b, m_lastIndex);
    }

    // False when the designs differ in more places than are aligned.
    bool Step() {
        const Place& a = *m_a.Peek(0);
        const Place& b = *m_b.Peek(0);
        if (alike(a, b, m_shift)) {
            Matched(a, b);
            return true;
        }
        if (OneChange() || Align(kNearChanges))
            return true;
        if (SteadyShift()) {
            Matched(*m_a.Peek(0), *m_b.Peek(0));
            return true;
        }
        return !m_alignment.Hopeless(m_a, m_b, m_shift, kMaxDesignChanges) &&
               Align(kMaxDesignChanges);
    }

    // One point added, or else one left out, where the alignment would find
    // it first: most changes are one point, and this finds them without
    // the search.
    bool OneChange() {
        int run = Alignment::Anchor(m_a, m_b, m_shift, 0, 1);
        if (run >= 0)
            Added();
        else if ((run = Alignment::Anchor(m_a, m_b, m_shift, 1, 0)) >= 0)
            Missing(*m_a.Peek(0));
        else
            return false;
        for (; run > 0; --run)
            Matched(*m_a.Peek(0), *m_b.Peek(0));
        return true;
    }

    // Up to `most` points left out and added in a row before the points are
    // alike again; those of one place between are the same point moved.
    bool Align(int most) {
        if (!m_alignment.Find(m_a, m_b, m_shift, most))
            return false;
        int leftOut = 0, added = 0;
        for (const Alignment::Edit& e : m_alignment.Edits()) {
            if (e.alike > 0) {
                Changed(leftOut, added);
                leftOut = added = 0;
                for (int i = 0; i < e.alike; ++i)
                    Matched(*m_a.Peek(0), *m_b.Peek(0));
            }
            ++(e.leftOut ? leftOut : added);
        }
        Changed(leftOut, added);
        return true;
    }

    // A stretch of points left out and added between points alike: as many
    // as both have are the same points moved, in order.
    // They all owe their move to what the first of them follows.
    void Changed(int leftOut, int added) {
        const int cause = leftOut > 0 && added > 0 ? FirstWithoutPoint(m_a.Peek(0)->index) : 0;
        for (; leftOut > 0 && added > 0; --leftOut, --added)
            Matched(*m_a.Peek(0), *m_b.Peek(0), cause);
        for (; leftOut > 0; --leftOut)
            Missing(*m_a.Peek(0));
        for (; added > 0; --added)
            Added();
    }

    // The next points all moved by one shift that is not the current one:
    // from here on, points are compared under it. What moves the rest of a
    // design (a frame move a format leaves out) is so one change a point,
    // not a stretch that never ends.
    bool SteadyShift() {
        const Shift s = shiftBetween(*m_a.Peek(0), *m_b.Peek(0));
        if (s == m_shift)
            return false;
        for (int k = 0; k < kAnchor; ++k) {
            const Place* a = m_a.Peek(k);
            const Place* b = m_b.Peek(k);
            if (!a || !b || !alike(*a, *b, s))
                return false;
        }
        m_shift = s;
        m_shiftCause = FirstWithoutPoint(m_a.Peek(0)->index);
        return true;
    }

    // A point aligned with one read back; a moved one owes its move to
    // movedBy, or where the running shift began.
    void Matched(const Place& a, const Place& b, int movedBy = -1) {
        if (!samePlace(a, b, {})) {
            const int cause = movedBy >= 0 ? movedBy : m_shiftCause;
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

    void Missing(const Place& a) {
        Report(ChangeKind::kMissing, a, nullptr, a.index);
        m_lastIndex = a.index;
        ++m_compared;
        m_a.Pop();
    }

    void Added() {
        const Place* next = m_a.Peek(0);
        const int before = next ? next->index : m_design.length();
        const int cause = FirstWithoutPoint(before);
        m_report({ChangeKind::kAdded, cause, Type(cause), Color(cause), NeedleKind::Stitch,
                  m_b.Peek(0)->kind});
        m_b.Pop();
    }

    void TooMany() {
        const Place* a = m_a.Peek(0);
        const int at = a ? a->index : m_design.length() - 1;
        m_report({ChangeKind::kTooMany, at, Type(at), Color(at), a ? a->kind : NeedleKind::Stitch,
                  NeedleKind::Stitch});
    }

    void Report(ChangeKind kind, const Place& a, const Place* b, int cause) {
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

    // Most stretches of changes are a point or a few; a shift is looked for
    // only past these.
    static constexpr int kNearChanges = 16;

    const Design& m_design;
    PointQueue m_a, m_b;
    const std::function<void(const DesignChange&)>& m_report;
    Alignment m_alignment;
    Shift m_shift;
    int m_shiftCause = 0;
    int m_lastIndex = -1;
    long m_compared = 0; // points of the design done with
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
