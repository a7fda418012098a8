#include "schiffli/core/saurer_file.h"

#include "schiffli/core/stitch_type.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_layout.h"
#include "schiffli/t15/t15_walk.h"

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
// them. The list is not empty.
[[gnu::noinline]] const unsigned char* readPlainSteps(const unsigned char* record,
                                                      const unsigned char* end,
                                                      const TevStitch& plain,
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
// from the buffer, every other record through ReadT15Record.
[[gnu::flatten]] int CSaurerFile::ReadT15(CMemFile& mem, TevXArray<TevStitch>& stitches) {
    // A file too short for the leader is no tape at all; a longer one has lost
    // its records, and the host learns where they should have started.
    if (!SkipT15Header(mem))
        return mem.GetLength() > kT15RecordSearchStart + kT15RecordSize
                   ? FailDamaged(kT15RecordSearchStart, "no record starts behind the leader")
                   : 0;
    const std::size_t first = mem.GetPosition();
    const std::size_t records = (mem.GetLength() - first) / kT15RecordSize;
    ResetT15Reader();
    // A record adds at most one stitch of its own; compensation stitches are rare.
    const std::size_t room = static_cast<std::size_t>(INT_MAX - stitches.length());
    stitches.reserve(stitches.length() + static_cast<int>(std::min(records + 1, room)));
    const unsigned char* const start = mem.Data() + first;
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
        mem.Seek(static_cast<long long>(record - mem.Data()), CMemFile::begin);
        ReadT15Record(mem, stitches, static_cast<int>((record - start) / kT15RecordSize));
        fast = stitches.length() != 0 && !m_bBorerActive;
        plain.setFlags(m_bJumpMode ? kStitchJump : kStitchNormal);
        plain.setColor(static_cast<unsigned char>(m_nColor));
    }
    RemoveTheUnusedLastStop(stitches);
    return stitches.length() > 0 ? 1 : 0;
}

// Coordinate bytes never have bits 6 and 7 set, so the first record start
// byte behind the leader is a command byte.
int CSaurerFile::SkipT15Header(CMemFile& mem) {
    const std::size_t first = FindT15Records(mem.Data(), mem.GetLength());
    if (!first)
        return 0;
    mem.Seek(static_cast<long long>(first), CMemFile::begin);
    return 1;
}

void CSaurerFile::ResetT15Reader() {
    m_bPatBorer = m_bPatMode6 = m_bPatMode7 = 0;
    m_bBorerActive = 0;
    m_nColor = 0;
    m_bBorerStitchAdded = 0;
    m_bJumpMode = 1;
    m_bCode5Mode = 1;
}

void CSaurerFile::GetT15xyc(unsigned char command, unsigned char a, unsigned char b,
                            unsigned char c, short& x, short& y, unsigned char& code) {
    code = T15CommandCode(command);
    const T15Step step = T15DecodeStep(a, b, c);
    x = step.x;
    y = step.y;
}

void CSaurerFile::ReadT15Record(CMemFile& mem, TevXArray<TevStitch>& stitches, int) {
    T15Record r;
    if (mem.Read(r.bytes, kT15RecordSize) != kT15RecordSize)
        return;
    if (IsSkippedT15Record(r.bytes[0]))
        return;
    short x = 0, y = 0;
    unsigned char code = 0;
    GetT15xyc(r.bytes[0], r.bytes[1], r.bytes[2], r.bytes[3], x, y, code);
    const TevCoord<short> d(x, static_cast<short>(-y));
    if (stitches.length() == 0 && !isZero(d))
        AddExtraCode(stitches, kStitchJump, kLeadingMarkerCode);

    // The borer fields follow every record, also one dropped below, with the
    // states as they stood before it.
    if (m_bBorerActive && m_bJumpMode)
        m_ptBorerShift = plus(m_ptBorerShift, d);
    TevCoord<short> p = d;
    if (stitches.length() != 0) {
        p = plus(p, stitches[stitches.length() - 1].getPoint());
        if (m_bBorerActive)
            m_ptBorerStart = plus(m_ptBorerStart, d);
    }

    TevStitch s = newStitch(p, kStitchNormal, m_nColor);
    if (code == kT15ToggleJump)
        m_bJumpMode = !m_bJumpMode;
    if (m_bJumpMode)
        s.setFlags(kStitchJump);
    if (!ApplyT15Code(stitches, s, code, d))
        return;
    if (!CompensateT15Borer(stitches, s, d))
        return;
    stitches.add(s);
}

// What a record's code makes of its stitch; false when the stitch is not kept.
bool CSaurerFile::ApplyT15Code(TevXArray<TevStitch>& stitches, TevStitch& s, unsigned char code,
                               const TevCoord<short>& d) {
    const int n = stitches.length();
    switch (code) {
    case kT15ToggleJump:
        if (isZero(d) && n != 0) {
            // Jump mode off after a jump: that jump was the move to a stitch.
            // Inside a compensated borer section the jumps were not kept, so
            // the stitch is put where they led.
            if (!m_bJumpMode && m_settings.autoBorerOffset && m_bBorerActive) {
                stitches.add(newStitch(BorerT15NeedlePoint(), kStitchNormal, m_nColor));
                m_bBorerStitchAdded = 1;
                return false;
            }
            TevStitch& last = stitches[n - 1];
            if (m_bJumpMode)
                return false;
            // A stitch that did not move the frame (where a jump of no
            // length lands, or one of no length after a stop) is the needle
            // going down where the frame stands.
            if (last.getFlags() == kStitchJump)
                last.setFlags(kStitchNormal);
            else
                stitches.add(newStitch(last.getPoint(), kStitchNormal, m_nColor));
            return false;
        }
        return true;
    case kT15Stop:
        if (++m_nColor == kT15ColorCount)
            m_nColor = 0;
        s.setFlags(kStitchStopColor);
        s.setColor(static_cast<unsigned char>(m_nColor));
        return true;
    case kT15ToggleBorer:
        m_bBorerActive = !m_bBorerActive;
        if (m_bBorerActive) {
            m_bJumpMode = 1;
            s.setFlags(kStitchBorerOn);
            m_ptBorerStart = s.getPoint();
            m_bBorerStitchAdded = 0;
            m_ptBorerShift = TevCoord<short>(0, 0);
            return true;
        }
        // Jump mode stays as the section left it: the machine keeps it.
        s.setFlags(kStitchBorerOff);
        // Under compensation the borer-off stitch lands where all steps since
        // borer on add up to, also those of the jumps that were not kept.
        if (m_settings.autoBorerOffset)
            s.setPoint(m_ptBorerStart);
        return true;
    case kT15ToggleCode5:
        m_bCode5Mode = !m_bCode5Mode;
        return !isZero(d) || n == 0;
    default:
        return !isZero(d) || n == 0;
    }
}

// Inside a compensated borer section the jumps only carry the frame to the
// borer offset; the first stitch behind them is placed back by that offset.
bool CSaurerFile::CompensateT15Borer(TevXArray<TevStitch>& stitches, TevStitch& s,
                                     const TevCoord<short>& d) {
    if (!m_settings.autoBorerOffset || !m_bBorerActive)
        return true;
    const unsigned char type = s.getFlags();
    if (m_bJumpMode) {
        // A stop is a needle point, wherever the jumps before it led.
        if (type == kStitchStopColor) {
            s.setPoint(BorerT15NeedlePoint());
            m_bBorerStitchAdded = 1;
            return true;
        }
        return type == kStitchBorerOn || type == kStitchBorerOff;
    }
    if (m_bBorerStitchAdded)
        return true;
    m_bBorerStitchAdded = 1;
    const int n = stitches.length();
    const TevCoord<short> last = n ? stitches[n - 1].getPoint() : TevCoord<short>(0, 0);
    // The shift holds the offset run in design terms, (x, -y): taking the
    // offset off leaves the moves of the jumps alone.
    const TevCoord<short> offset(static_cast<short>(m_ptBorerShift.x - m_settings.borerOffsetX),
                                 static_cast<short>(m_ptBorerShift.y + m_settings.borerOffsetY));
    const TevCoord<short> q = plus(last, offset);
    stitches.add(newStitch(q, kStitchNormal, m_nColor));
    s.setPoint(plus(q, d));
    return true;
}

// Inside a borer section the frame stands off the design by the offset
// run, which moves it by (x, -y) in design terms.
TevCoord<short> CSaurerFile::BorerT15NeedlePoint() const {
    return TevCoord<short>(static_cast<short>(m_ptBorerStart.x - m_settings.borerOffsetX),
                           static_cast<short>(m_ptBorerStart.y + m_settings.borerOffsetY));
}

void CSaurerFile::RemoveTheUnusedLastStop(TevXArray<TevStitch>& stitches) {
    const int n = stitches.length();
    if (n != 0 && stitches[n - 1].getFlags() == kStitchStopColor)
        stitches.remove(n - 1);
}
