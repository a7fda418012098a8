#include "schiffli/t15/t15_writer.h"

#include "schiffli/codec/byte_sink.h"
#include "schiffli/codec/stitch_type.h"
#include "schiffli/t15/t15_coord.h"
#include "schiffli/t15/t15_step.h"
#include "schiffli/t15/t15_step_limit.h"

#include <cstddef>
#include <cstdint>

namespace {

bool isStop(unsigned char type) {
    return type == kStitchStopColor || type == kStitchStop || type == kStitchCommand6;
}

bool isBorer(unsigned char type) {
    return type == kStitchBorerOn || type == kStitchBorerOff;
}

unsigned char lastStepCode(unsigned char type) {
    if (isStop(type))
        return kT15Stop;
    return isBorer(type) ? kT15ToggleBorer : kT15Step;
}

// limit < hypot(dx, dy), on the exact squares: both sides are integers, so
// no square root and no rounding can tip a stitch of exactly the limit.
bool longerThan(int dx, int dy, short limit) {
    if (limit < 0)
        return true;
    return std::int64_t{limit} * limit < std::int64_t{dx} * dx + std::int64_t{dy} * dy;
}

// What x and y put into a record's coordinate bytes lie in bits of their
// own, so the record of a step is the OR of its two halves.
struct StepHalves {
    T15Record x[2 * kT15LongestStep + 1];
    T15Record y[2 * kT15LongestStep + 1];

    void Put(unsigned char* out, int dx, int dy) const {
        const T15Record& a = x[dx + kT15LongestStep];
        const T15Record& b = y[dy + kT15LongestStep];
        for (int i = 0; i < kT15RecordSize; ++i)
            out[i] = static_cast<unsigned char>(a.bytes[i] | b.bytes[i]);
    }
};

// An ordinary stitch that is one step with no state to change is a single
// record. Writes such stitches from index i on, dropping short ones, and
// returns the index of the first stitch that needs more. The records gather
// in a buffer of the function's own, which the compiler knows nothing else
// can touch.
int WritePlainStitches(ByteSink& out, const StepHalves& halves, const TevStitch* s, int i,
                       int count, TevCoord<short>& current, StepLimit limit, short minStitch) {
    constexpr int kBatch = 256;
    unsigned char batch[kBatch * kT15RecordSize];
    int filled = 0;
    TevCoord<short> at = current;
    for (; i < count && s[i].getFlags() == kStitchNormal; ++i) {
        const TevCoord<short> point = s[i].getPoint();
        const int dx = point.x - at.x;
        const int dy = at.y - point.y;
        if (!longerThan(dx, dy, minStitch))
            continue;
        if (limit.TooLong(dx, dy))
            break;
        at = point;
        halves.Put(batch + filled * kT15RecordSize, dx, dy);
        if (++filled == kBatch) {
            out.Write(batch, sizeof batch);
            filled = 0;
        }
    }
    out.Write(batch, static_cast<std::size_t>(filled) * kT15RecordSize);
    current = at;
    return i;
}

} // namespace

void EncodeT15(ByteSink& out, const TevXArray<TevStitch>& stitches, const T15Settings& settings,
               LongStitch longStitch) {
    T15Writer(out, settings, longStitch).WriteT15Body(stitches);
}

[[gnu::flatten]] void T15Writer::WriteT15Body(const TevXArray<TevStitch>& stitches) {
    ByteSink& out = m_out;
    // Most stitches take one record; state records and long moves grow it.
    out.Expect(kT15HeaderSize + static_cast<std::size_t>(stitches.length()) * kT15RecordSize);
    TevXArray<TevCoord<short>> steps;
    StepHalves halves;
    for (int v = -kT15LongestStep; v <= kT15LongestStep; ++v) {
        T15Record& x = halves.x[v + kT15LongestStep];
        T15Record& y = halves.y[v + kT15LongestStep];
        SaveT15Command(x, kT15Step);
        SaveT15Coord(x, static_cast<short>(v), 0);
        SaveT15Command(y, kT15Step);
        SaveT15Coord(y, 0, static_cast<short>(v));
    }
    SaveT15Header();
    // Runs of plain stitches are written apart; every other stitch goes
    // through SaveT15Record, and the first one always does.
    const StepLimit limit = T15MoveLimit(m_settings.maxStitch);
    const short minStitch = m_settings.minStitch;
    TevCoord<short> current = m_state.current;
    bool plain = false;
    const int count = stitches.length();
    for (int i = 0; i < count; ++i) {
        if (plain) {
            i = WritePlainStitches(out, halves, stitches.data(), i, count, current, limit,
                                   minStitch);
            if (i == count)
                break;
        }
        m_state.current = current;
        SaveT15Record(stitches, i, steps);
        current = m_state.current;
        plain = !m_state.jump;
    }
    m_state.current = current;
    SaveT15Trailer();
}

// The vector from the last point written is taken in 32 bits, so far-apart
// points are reached the short way instead of through a 16-bit wrap.
void T15Writer::SaveT15Record(const TevXArray<TevStitch>& stitches, int index, Steps& steps) {
    const TevStitch& stitch = stitches[index];
    const unsigned char type = stitch.getFlags();
    const TevCoord<short> point = stitch.getPoint();
    SaveT15BorerOffsetReset(type, steps);
    const int dx = point.x - m_state.current.x;
    const int dy = m_state.current.y - point.y;
    // Short stitches are dropped; the next one is measured from the last point
    // written. Not the stitch where a jump lands: it starts a section, however
    // near the jump's end it lies.
    const bool landing = index > 0 && stitches[index - 1].getFlags() == kStitchJump;
    if (type == kStitchNormal && index != 0 && !landing &&
        !longerThan(dx, dy, m_settings.minStitch))
        return;
    m_state.current = point;
    setT15Step(steps, dx, dy, m_settings.maxStitch);
    if (type == kStitchNormal && steps.length() > 1 && m_longStitch == LongStitch::Split &&
        !m_state.borer)
        return SaveT15SplitSteps(steps);
    SaveT15PrepareStop(type);
    SaveT15SetNeedlesBefore(type, steps.length());
    SaveT15Steps(steps, lastStepCode(type));
    SaveT15BorerAfter(type, steps);
    SaveT15SetNeedlesAfter(type);
    SaveT15EmptyStitchesAfterStop(type);
}

// A long ordinary stitch in its parts, the needle down at the end of each.
// With the needle up (after a jump, at the start) the first part is still the
// move there, as a stitch's one step is.
void T15Writer::SaveT15SplitSteps(const Steps& steps) {
    int first = 0;
    if (m_state.jump) {
        WriteT15Record(kT15Step, steps[0].x, steps[0].y);
        SaveT15SetNeedlesAfter(kStitchNormal);
        first = 1;
    }
    for (int i = first; i < steps.length(); ++i)
        WriteT15Record(kT15Step, steps[i].x, steps[i].y);
}

void T15Writer::SaveT15Steps(const Steps& steps, unsigned char lastCode) {
    const int last = steps.length() - 1;
    for (int i = 0; i < last; ++i)
        WriteT15Record(kT15Step, steps[i].x, steps[i].y);
    WriteT15Record(lastCode, steps[last].x, steps[last].y);
}

// The offset there and back cancel out, so the points between a borer-on and
// a borer-off stitch are shifted by the borer offset as a whole.
void T15Writer::SaveT15BorerOffsetReset(unsigned char type, Steps& steps) {
    if (type != kStitchBorerOff)
        return;
    SetT15State(m_state.jump, 1, kT15ToggleJump);
    setT15Step(steps, -m_settings.borerOffsetX, -m_settings.borerOffsetY, m_settings.maxStitch);
    SaveT15Steps(steps, kT15Step);
}

void T15Writer::SaveT15PrepareStop(unsigned char type) {
    if (!isStop(type))
        return;
    SetT15State(m_state.code5, 1, kT15ToggleCode5);
    SetT15State(m_state.jump, 1, kT15ToggleJump);
}

void T15Writer::SaveT15SetNeedlesBefore(unsigned char type, int steps) {
    if (type != kStitchJump && !(type == kStitchNormal && steps > 1))
        return;
    SetT15State(m_state.code5, 1, kT15ToggleCode5);
    SetT15State(m_state.jump, 1, kT15ToggleJump);
}

void T15Writer::SaveT15BorerAfter(unsigned char type, Steps& steps) {
    if (type == kStitchBorerOn) {
        SetT15State(m_state.code5, 1, kT15ToggleCode5);
        // The machine switches jump mode on with the borer; no record for it.
        m_state.jump = 1;
        m_state.borer = 1;
        SaveT15BorerOffset(type, steps);
    } else if (type == kStitchBorerOff) {
        SetT15State(m_state.code5, 0, kT15ToggleCode5);
        m_state.borer = 0;
    }
}

void T15Writer::SaveT15BorerOffset(unsigned char type, Steps& steps) {
    if (type != kStitchBorerOn)
        return;
    setT15Step(steps, m_settings.borerOffsetX, m_settings.borerOffsetY, m_settings.maxStitch);
    SaveT15Steps(steps, kT15Step);
}

// The command-5 state stays on while the borer is on.
void T15Writer::SaveT15SetNeedlesAfter(unsigned char type) {
    if (type != kStitchNormal || !m_state.jump)
        return;
    SetT15State(m_state.jump, 0, kT15ToggleJump);
    if (!m_state.borer)
        SetT15State(m_state.code5, 0, kT15ToggleCode5);
}

void T15Writer::SaveT15EmptyStitchesAfterStop(unsigned char type) {
    if (!isStop(type))
        return;
    for (int i = 0; i < m_settings.emptyStitchesAfterStop; ++i)
        m_out.Write(kT15EmptyRecord.bytes, kT15RecordSize);
}
