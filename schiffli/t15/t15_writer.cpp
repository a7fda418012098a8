#include "schiffli/core/saurer_file.h"

#include "schiffli/core/stitch_type.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_layout.h"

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

} // namespace

int CSaurerFile::SaveT15(const wchar_t* path, TevXArray<TevStitch>& stitches) {
    return WriteWhole(path, stitches, &CSaurerFile::WriteT15Body);
}

[[gnu::flatten]] void CSaurerFile::WriteT15Body(CMemFile& mem, TevXArray<TevStitch>& stitches) {
    m_bJumpMode = 1;
    m_bBorerActive = 0;
    m_bCode5Mode = 1;
    m_ptCurrent = TevCoord<short>(0, 0);
    // Most stitches take one record; state records and long moves grow it.
    mem.Reserve(kT15HeaderSize + static_cast<std::size_t>(stitches.length()) * kT15RecordSize);
    TevXArray<TevCoord<short>> steps;
    SaveT15Header(mem);
    for (int i = 0; i < stitches.length(); ++i)
        SaveT15Record(mem, stitches, i, steps);
    SaveT15Trailer(mem);
}

// The vector from the last point written is taken in 32 bits, so far-apart
// points are reached the short way instead of through a 16-bit wrap.
void CSaurerFile::SaveT15Record(CMemFile& mem, TevXArray<TevStitch>& stitches, int index,
                                TevXArray<TevCoord<short>>& steps) {
    const TevStitch& stitch = stitches[index];
    const unsigned char type = stitch.getFlags();
    const TevCoord<short> point = stitch.getPoint();
    SaveT15BorerOffsetReset(mem, type, steps);
    const int dx = point.x - m_ptCurrent.x;
    const int dy = m_ptCurrent.y - point.y;
    // Short stitches are dropped; the next one is measured from the last point written.
    if (type == kStitchNormal && index != 0 && !longerThan(dx, dy, m_nMinStitch))
        return;
    m_ptCurrent = point;
    SetT15Step(steps, dx, dy);
    SaveT15PrepareStop(mem, type);
    SaveT15SetNeedlesBefore(mem, type, steps.length());
    SaveT15Steps(mem, steps, lastStepCode(type));
    SaveT15BorerAfter(mem, type, steps);
    SaveT15SetNeedlesAfter(mem, type);
    SaveT15EmptyStitchesAfterStop(mem, type);
}

void CSaurerFile::SaveT15Steps(CMemFile& mem, const TevXArray<TevCoord<short>>& steps,
                               unsigned char lastCode) {
    const int last = steps.length() - 1;
    for (int i = 0; i < last; ++i)
        WriteT15Record(mem, kT15Step, steps[i].x, steps[i].y);
    WriteT15Record(mem, lastCode, steps[last].x, steps[last].y);
}

// The offset there and back cancel out, so the points between a borer-on and
// a borer-off stitch are shifted by the borer offset as a whole.
void CSaurerFile::SaveT15BorerOffsetReset(CMemFile& mem, unsigned char type,
                                          TevXArray<TevCoord<short>>& steps) {
    if (type != kStitchBorerOff)
        return;
    SetT15State(mem, m_bJumpMode, 1, kT15ToggleJump);
    SetT15Step(steps, -m_nBorerOffsetX, -m_nBorerOffsetY);
    SaveT15Steps(mem, steps, kT15Step);
}

void CSaurerFile::SaveT15PrepareStop(CMemFile& mem, unsigned char type) {
    if (!isStop(type))
        return;
    SetT15State(mem, m_bCode5Mode, 1, kT15ToggleCode5);
    SetT15State(mem, m_bJumpMode, 1, kT15ToggleJump);
}

void CSaurerFile::SaveT15SetNeedlesBefore(CMemFile& mem, unsigned char type, int steps) {
    if (type != kStitchJump && !(type == kStitchNormal && steps > 1))
        return;
    SetT15State(mem, m_bCode5Mode, 1, kT15ToggleCode5);
    SetT15State(mem, m_bJumpMode, 1, kT15ToggleJump);
}

void CSaurerFile::SaveT15BorerAfter(CMemFile& mem, unsigned char type,
                                    TevXArray<TevCoord<short>>& steps) {
    if (type == kStitchBorerOn) {
        SetT15State(mem, m_bCode5Mode, 1, kT15ToggleCode5);
        // The machine switches jump mode on with the borer; no record for it.
        m_bJumpMode = 1;
        m_bBorerActive = 1;
        SaveT15BorerOffset(mem, type, steps);
    } else if (type == kStitchBorerOff) {
        SetT15State(mem, m_bCode5Mode, 0, kT15ToggleCode5);
        m_bBorerActive = 0;
    }
}

void CSaurerFile::SaveT15BorerOffset(CMemFile& mem, unsigned char type,
                                     TevXArray<TevCoord<short>>& steps) {
    if (type != kStitchBorerOn)
        return;
    SetT15Step(steps, m_nBorerOffsetX, m_nBorerOffsetY);
    SaveT15Steps(mem, steps, kT15Step);
}

// The command-5 state stays on while the borer is on.
void CSaurerFile::SaveT15SetNeedlesAfter(CMemFile& mem, unsigned char type) {
    if (type != kStitchNormal || !m_bJumpMode)
        return;
    SetT15State(mem, m_bJumpMode, 0, kT15ToggleJump);
    if (!m_bBorerActive)
        SetT15State(mem, m_bCode5Mode, 0, kT15ToggleCode5);
}

void CSaurerFile::SaveT15EmptyStitchesAfterStop(CMemFile& mem, unsigned char type) {
    if (!isStop(type))
        return;
    for (int i = 0; i < m_nEmptyStitchesAfterStop; ++i)
        mem.Write(kT15EmptyRecord.bytes, kT15RecordSize);
}
