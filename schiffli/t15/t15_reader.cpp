#include "schiffli/t15/t15_reader.h"

#include "schiffli/codec/marker_stitches.h"
#include "schiffli/codec/stitch_type.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace {

// The machine record code of the jump that starts a design read from tape.
constexpr unsigned char kLeadingMarkerCode = 0x7F;

// Points are 16-bit on the machine; sums beyond that wrap.
TevCoord<short> plus(const TevCoord<short>& a, const TevCoord<short>& b) {
    return TevCoord<short>(static_cast<short>(a.x + b.x), static_cast<short>(a.y + b.y));
}

bool isZero(const TevCoord<short>& d) {
    return d.x == 0 && d.y == 0;
}

TevStitch newStitch(const TevCoord<short>& point, unsigned char type, int color) {
    TevStitch s;
    s.reset();
    s.setPoint(point);
    s.setFlags(type);
    s.setColor(static_cast<unsigned char>(color));
    return s;
}

// Codes whose record only moves: the stitch is the step from the last one.
constexpr bool isPlainStep(unsigned char code) {
    return code != kT15ToggleJump && code != kT15ToggleCode5 && code != kT15Stop &&
           code != kT15ToggleBorer;
}

// What the first byte of a record makes of it in a run of plain steps, looked
// up once per record instead of decoded.
enum class RecordKind : unsigned char { Other, Skipped, PlainStep };

struct RecordKinds {
    RecordKind kind[256];
};

constexpr RecordKinds MakeRecordKinds() {
    RecordKinds t{};
    for (unsigned b = 0; b < 256; ++b) {
        const auto command = static_cast<unsigned char>(b);
        if (!isPlainStep(T15CommandCode(command)))
            t.kind[b] = RecordKind::Other;
        else if (IsSkippedT15Record(command))
            t.kind[b] = RecordKind::Skipped;
        else
            t.kind[b] = RecordKind::PlainStep;
    }
    return t;
}

constexpr RecordKinds kRecordKinds = MakeRecordKinds();

// Adds a stitch for each plain step from `record` on, `plain` moved to its
// point, up to the first other record or `end`; returns where it stopped.
// Out of line, its loop has the registers to itself and keeps the point in
// them, and aligned to a cache line, its speed does not hang on where the
// code before it happens to end. The list is not empty.
[[gnu::noinline, gnu::aligned(64)]] const unsigned char*
readPlainSteps(const unsigned char* record, const unsigned char* end, const TevStitch& plain,
               TevXArray<TevStitch>& stitches) {
    const TevCoord<short> last = stitches[stitches.length() - 1].getPoint();
    short x = last.x, y = last.y;
    for (; record != end; record += kT15RecordSize) {
        const RecordKind kind = kRecordKinds.kind[record[0]];
        if (kind == RecordKind::Other)
            break;
        if (kind == RecordKind::Skipped)
            continue;
        const T15Step step = T15DecodeStep(record[1], record[2], record[3]);
        if (step.x == 0 && step.y == 0)
            continue;
        x = static_cast<short>(x + step.x);
        y = static_cast<short>(y - step.y);
        stitches.add(plain).setPoint(TevCoord<short>(x, y));
    }
    return record;
}

} // namespace

// Plain steps outside borer work are most of a file; they are read straight
// from the buffer, every other record through Step.
[[gnu::flatten]] int DecodeT15(const unsigned char* data, std::size_t size,
                               TevXArray<TevStitch>& stitches, const T15Settings& settings,
                               DecodeFailure& failure) {
    // A file too short for the leader is no tape at all; a longer one has lost
    // its records, and the host learns where they should have started.
    // Coordinate bytes never have bits 6 and 7 set, so the first record start
    // byte behind the leader is a command byte.
    const std::size_t first = FindT15Records(data, size);
    if (!first) {
        if (size > kT15RecordSearchStart + kT15RecordSize)
            failure = {DecodeFailure::Damaged, "no record starts behind the leader",
                       static_cast<long long>(kT15RecordSearchStart)};
        return 0;
    }
    const std::size_t records = (size - first) / kT15RecordSize;
    T15Reader reader(settings);
    // A record adds at most one stitch of its own; compensation stitches are rare.
    const std::size_t room = static_cast<std::size_t>(INT_MAX - stitches.length());
    stitches.reserve(stitches.length() + static_cast<int>(std::min(records + 1, room)));
    const unsigned char* const start = data + first;
    const unsigned char* const end = start + records * kT15RecordSize;
    // The stitch a plain step adds, but for its point; the record's own
    // fields are those of a reset stitch.
    TevStitch plain = newStitch(TevCoord<short>(), kStitchNormal, 0);
    bool fast = false;
    for (const unsigned char* record = start; record != end; record += kT15RecordSize) {
        if (fast) {
            record = readPlainSteps(record, end, plain, stitches);
            if (record == end)
                break;
        }
        reader.Step(record, stitches);
        const T15ReaderState& state = reader.Held();
        fast = stitches.length() != 0 && !state.borer;
        plain.setFlags(state.jump ? kStitchJump : kStitchNormal);
        plain.setColor(static_cast<unsigned char>(state.color));
    }
    T15Reader::Finish(stitches);
    return stitches.length() > 0 ? 1 : 0;
}

void GetT15xyc(unsigned char command, unsigned char a, unsigned char b, unsigned char c, short& x,
               short& y, unsigned char& code) {
    code = T15CommandCode(command);
    const T15Step step = T15DecodeStep(a, b, c);
    x = step.x;
    y = step.y;
}

void T15Reader::Step(const unsigned char* record, TevXArray<TevStitch>& stitches) {
    if (IsSkippedT15Record(record[0]))
        return;
    short x = 0, y = 0;
    unsigned char code = 0;
    GetT15xyc(record[0], record[1], record[2], record[3], x, y, code);
    const TevCoord<short> d(x, static_cast<short>(-y));
    if (stitches.length() == 0 && !isZero(d))
        AddExtraCode(stitches, kStitchJump, kLeadingMarkerCode, m_state.color);

    // The borer fields follow every record, also one dropped below, with the
    // states as they stood before it.
    if (m_state.borer && m_state.jump)
        m_state.borerShift = plus(m_state.borerShift, d);
    TevCoord<short> p = d;
    if (stitches.length() != 0) {
        p = plus(p, stitches[stitches.length() - 1].getPoint());
        if (m_state.borer)
            m_state.borerStart = plus(m_state.borerStart, d);
    }

    TevStitch s = newStitch(p, kStitchNormal, m_state.color);
    if (code == kT15ToggleJump)
        m_state.jump = !m_state.jump;
    if (m_state.jump)
        s.setFlags(kStitchJump);
    if (!ApplyT15Code(stitches, s, code, d))
        return;
    if (!CompensateT15Borer(stitches, s, d))
        return;
    stitches.add(s);
}

// What a record's code makes of its stitch; false when the stitch is not kept.
bool T15Reader::ApplyT15Code(TevXArray<TevStitch>& stitches, TevStitch& s, unsigned char code,
                             const TevCoord<short>& d) {
    const int n = stitches.length();
    switch (code) {
    case kT15ToggleJump:
        if (isZero(d) && n != 0) {
            // Jump mode off after a jump: that jump was the move to a stitch.
            // Inside a compensated borer section the jumps were not kept, so
            // the stitch is put where they led.
            if (!m_state.jump && m_settings.autoBorerOffset && m_state.borer) {
                stitches.add(newStitch(BorerT15NeedlePoint(), kStitchNormal, m_state.color));
                m_state.borerStitchAdded = 1;
                return false;
            }
            TevStitch& last = stitches[n - 1];
            if (m_state.jump)
                return false;
            // A stitch that did not move the frame (where a jump of no
            // length lands, or one of no length after a stop) is the needle
            // going down where the frame stands.
            if (last.getFlags() == kStitchJump)
                last.setFlags(kStitchNormal);
            else
                stitches.add(newStitch(last.getPoint(), kStitchNormal, m_state.color));
            return false;
        }
        return true;
    case kT15Stop:
        if (++m_state.color == kT15ColorCount)
            m_state.color = 0;
        s.setFlags(kStitchStopColor);
        s.setColor(static_cast<unsigned char>(m_state.color));
        return true;
    case kT15ToggleBorer:
        m_state.borer = !m_state.borer;
        if (m_state.borer) {
            m_state.jump = 1;
            s.setFlags(kStitchBorerOn);
            m_state.borerStart = s.getPoint();
            m_state.borerStitchAdded = 0;
            m_state.borerShift = TevCoord<short>(0, 0);
            return true;
        }
        // Jump mode stays as the section left it: the machine keeps it.
        s.setFlags(kStitchBorerOff);
        // Under compensation the borer-off stitch lands where all steps since
        // borer on add up to, also those of the jumps that were not kept.
        if (m_settings.autoBorerOffset)
            s.setPoint(m_state.borerStart);
        return true;
    case kT15ToggleCode5:
        m_state.code5 = !m_state.code5;
        return !isZero(d) || n == 0;
    default:
        return !isZero(d) || n == 0;
    }
}

// Inside a compensated borer section the jumps only carry the frame to the
// borer offset; the first stitch behind them is placed back by that offset.
bool T15Reader::CompensateT15Borer(TevXArray<TevStitch>& stitches, TevStitch& s,
                                   const TevCoord<short>& d) {
    if (!m_settings.autoBorerOffset || !m_state.borer)
        return true;
    const unsigned char type = s.getFlags();
    if (m_state.jump) {
        // A stop is a needle point, wherever the jumps before it led.
        if (type == kStitchStopColor) {
            s.setPoint(BorerT15NeedlePoint());
            m_state.borerStitchAdded = 1;
            return true;
        }
        return type == kStitchBorerOn || type == kStitchBorerOff;
    }
    if (m_state.borerStitchAdded)
        return true;
    m_state.borerStitchAdded = 1;
    const int n = stitches.length();
    const TevCoord<short> last = n ? stitches[n - 1].getPoint() : TevCoord<short>(0, 0);
    // The shift holds the offset run in design terms, (x, -y): taking the
    // offset off leaves the moves of the jumps alone.
    const TevCoord<short> offset(
        static_cast<short>(m_state.borerShift.x - m_settings.borerOffsetX),
        static_cast<short>(m_state.borerShift.y + m_settings.borerOffsetY));
    const TevCoord<short> q = plus(last, offset);
    stitches.add(newStitch(q, kStitchNormal, m_state.color));
    s.setPoint(plus(q, d));
    return true;
}

// Inside a borer section the frame stands off the design by the offset
// run, which moves it by (x, -y) in design terms.
TevCoord<short> T15Reader::BorerT15NeedlePoint() const {
    return TevCoord<short>(static_cast<short>(m_state.borerStart.x - m_settings.borerOffsetX),
                           static_cast<short>(m_state.borerStart.y + m_settings.borerOffsetY));
}

void T15Reader::Finish(TevXArray<TevStitch>& stitches) {
    const int n = stitches.length();
    if (n != 0 && stitches[n - 1].getFlags() == kStitchStopColor)
        stitches.remove(n - 1);
}

// Outside borer sections every record that moves adds a stitch where the
// frame is; inside them the borer start follows every step.
T15State T15Reader::State(const TevXArray<TevStitch>& stitches) const {
    T15State state;
    state.jump = m_state.jump != 0;
    state.code5 = m_state.code5 != 0;
    state.borer = m_state.borer != 0;
    state.color = m_state.color;
    const int n = stitches.length();
    if (state.borer)
        state.frame = m_state.borerStart;
    else if (n)
        state.frame = stitches[n - 1].getPoint();
    return state;
}
