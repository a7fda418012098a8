#include "schiffli/pat/pat_writer.h"

#include "schiffli/codec/stitch_type.h"
#include "schiffli/pat/pat_stitch_code.h"
#include "schiffli/platform/mem_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

void WriteRecord(CMemFile& mem, const TevSaurer& record) {
    unsigned char bytes[kPatRecordSize];
    record.save(bytes, kPatRecordSize);
    mem.Write(bytes, kPatRecordSize);
}

TevCoord<short> PreviousPoint(const TevXArray<TevStitch>& stitches, int index) {
    return index ? stitches[index - 1].getPoint() : TevCoord<short>(0, 0);
}

// The move from the previous stitch, wrapped to 16 bits: the reader adds it
// back in 16 bits, which lands on the same point.
TevCoord<short> Step(const TevXArray<TevStitch>& stitches, int index) {
    const TevCoord<short>& from = PreviousPoint(stitches, index);
    const TevCoord<short>& to = stitches[index].getPoint();
    return TevCoord<short>(static_cast<short>(to.x - from.x), static_cast<short>(from.y - to.y));
}

// A vector built on a copy of the stitch's own record.
void WriteVector(CMemFile& mem, const TevStitch& stitch, unsigned char code, TevCoord<short> step) {
    TevSaurer record = stitch.getSaurer();
    record.code = code;
    record.arg1 = step.x;
    record.arg2 = step.y;
    WriteRecord(mem, record);
}

// A vector replaces every field of the record it is built on, so its
// bytes follow from its code and step alone: the code, then x and y, each
// high byte first.
void PutVector(unsigned char* out, unsigned char code, int dx, int dy) {
    const std::uint32_t steps = std::uint32_t(static_cast<unsigned short>(dx)) << 16 |
                                static_cast<unsigned short>(dy);
    out[0] = code;
    out[1] = static_cast<unsigned char>(steps >> 24);
    out[2] = static_cast<unsigned char>(steps >> 16);
    out[3] = static_cast<unsigned char>(steps >> 8);
    out[4] = static_cast<unsigned char>(steps);
}

constexpr int kBatch = 256;

// A batch of ordinary stitches: their points with the one before (or the
// origin) and the one after, as doubles for their codes and as they are for
// their steps, and room for a lane of nothing after them.
struct RunPoints {
    double x[kBatch + 3];
    double y[kBatch + 3];
    short sx[kBatch + 3];
    short sy[kBatch + 3];
};

PatEdges Pair(const double* at) {
    PatEdges v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void Put(RunPoints& p, int k, TevCoord<short> point) {
    p.x[k] = point.x;
    p.y[k] = point.y;
    p.sx[k] = point.x;
    p.sy[k] = point.y;
}

// Takes the ordinary stitches from index i, a batch at most, into p and
// returns how many.
int TakeRun(const TevStitch* s, int i, int count, RunPoints& p) {
    const int limit = std::min(count - i, kBatch);
    Put(p, 0, i ? s[i - 1].getPoint() : TevCoord<short>(0, 0));
    int n = 0;
    for (; n < limit && s[i + n].getFlags() == kStitchNormal; ++n)
        Put(p, n + 1, s[i + n].getPoint());
    Put(p, n + 1, i + n < count ? s[i + n].getPoint() : TevCoord<short>(0, 0));
    Put(p, n + 2, TevCoord<short>(0, 0));
    return n;
}

// The codes of the n stitches of p from index i, two at a time; the first
// and the last stitch of the list take the plain code, and the codes the
// edges leave open are taken from the angle. `codes` has room for one more.
void RunCodes(const TevStitch* s, int i, int n, int count, const RunPoints& p,
              unsigned char* codes) {
    for (int k = 0; k < n; k += 2) {
        const PatEdges x = Pair(p.x + k + 1), y = Pair(p.y + k + 1);
        const PatCodes c = PatStitchCodesOfEdges(Pair(p.x + k) - x, Pair(p.y + k) - y,
                                                 Pair(p.x + k + 2) - x, Pair(p.y + k + 2) - y);
        codes[k] = static_cast<unsigned char>(c[0]);
        codes[k + 1] = static_cast<unsigned char>(c[1]);
    }
    if (i == 0)
        codes[0] = kPatStitch;
    if (i + n == count)
        codes[n - 1] = kPatStitch;
    for (int k = 0; k < n; ++k)
        if (!codes[k])
            codes[k] = PatStitchCodeByAngle(s[i + k - 1].getPoint(), s[i + k].getPoint(),
                                            s[i + k + 1].getPoint());
}

// Writes the ordinary stitches from index i up to the next stitch of
// another type and returns its index, a batch at a time: their points, their
// codes, then their records, gathered in a buffer of the function's own,
// which the compiler knows nothing else can touch.
int WriteOrdinaryStitches(CMemFile& mem, const TevStitch* s, int i, int count,
                          unsigned char sectionCode) {
    RunPoints p;
    unsigned char codes[kBatch + 1];
    unsigned char batch[kBatch * kPatRecordSize];
    for (int n; i < count && (n = TakeRun(s, i, count, p)) > 0; i += n) {
        if (sectionCode)
            std::memset(codes, sectionCode, static_cast<std::size_t>(n));
        else
            RunCodes(s, i, n, count, p, codes);
        for (int k = 0; k < n; ++k)
            PutVector(batch + k * kPatRecordSize, codes[k], p.sx[k + 1] - p.sx[k],
                      p.sy[k] - p.sy[k + 1]);
        mem.Write(batch, static_cast<std::size_t>(n) * kPatRecordSize);
    }
    return i;
}

void WriteVectorIfMoved(CMemFile& mem, const TevStitch& stitch, unsigned char code,
                        TevCoord<short> step) {
    if (step != TevCoord<short>(0, 0))
        WriteVector(mem, stitch, code, step);
}

} // namespace

void EncodePat(CMemFile& mem, const TevXArray<TevStitch>& stitches) {
    PatWriter(mem).WritePATBody(stitches);
}

[[gnu::flatten]] void PatWriter::WritePATBody(const TevXArray<TevStitch>& stitches) {
    CMemFile& mem = m_mem;
    // Most stitches give one record; the memory file grows for the rest.
    mem.Reserve(
        static_cast<std::size_t>(kPatRecordSize) *
        (kPatHeaderRecords + kPatTrailerRecords + static_cast<std::size_t>(stitches.length())));
    for (const PatRecord& r : kPatHeader)
        mem.Write(r.bytes, kPatRecordSize);
    // Runs of ordinary stitches are written apart; every other stitch goes
    // through SavePATRecord, the only place where a section opens or closes.
    const int count = stitches.length();
    unsigned char sectionCode = 0;
    int i = 0;
    while (i < count) {
        if (stitches[i].getFlags() == kStitchNormal) {
            i = WriteOrdinaryStitches(mem, stitches.data(), i, count, sectionCode);
            continue;
        }
        SavePATRecord(stitches, i++);
        sectionCode = OpenSectionCode();
    }
    for (const PatRecord& r : kPatTrailer)
        mem.Write(r.bytes, kPatRecordSize);
}

// The code an open section gives its ordinary stitches (section 7 over
// section 6 over the borer), or 0 when none is open.
unsigned char PatWriter::OpenSectionCode() const {
    if (m_state.section7)
        return kPatSection7;
    if (m_state.section6)
        return kPatSection6;
    return m_state.borer ? m_state.borerCode : 0;
}

void PatWriter::SaveExtraStitch(const TevXArray<TevStitch>& stitches, int index) {
    WriteVectorIfMoved(m_mem, stitches[index], kPatStitch, Step(stitches, index));
}

void PatWriter::SavePATRecord(const TevXArray<TevStitch>& stitches, int index) {
    CMemFile& mem = m_mem;
    const TevStitch& stitch = stitches[index];
    const TevCoord<short> step = Step(stitches, index);
    TevSaurer record = stitch.getSaurer();
    switch (stitch.getFlags()) {
    case kStitchNormal: {
        const unsigned char section = OpenSectionCode();
        WriteVector(mem, stitch, section ? section : PatStitchCodeAt(stitches, index), step);
        break;
    }
    case kStitchJump:
    case kStitchStop:
        WriteVector(mem, stitch, kPatJump, step);
        break;
    case kStitchStopColor:
        SaveExtraStitch(stitches, index);
        record.code = kPatColorChange;
        record.arg1 = stitch.getColor();
        WriteRecord(mem, record);
        break;
    case kStitchCommand6:
        SavePATCommand6(stitches, index);
        break;
    case kStitchBorerOn: {
        const auto param = static_cast<unsigned char>(record.arg1 & 0xFF);
        if (param) {
            TevSaurer set;
            set.code = kPatBorerParam;
            set.arg1 = param;
            WriteRecord(mem, set);
        }
        const bool ownCode = record.code == kPatBorer2 || record.code == kPatBorer3;
        m_state.borerCode = ownCode ? record.code : static_cast<unsigned char>(kPatBorer2);
        m_state.borer = true;
        WriteVectorIfMoved(mem, stitch, m_state.borerCode, step);
        break;
    }
    case kStitchBorerOff:
        m_state.borer = false;
        WriteVectorIfMoved(mem, stitch, kPatStitch, step);
        break;
    default:
        WriteRecord(mem, record);
        break;
    }
}

// A type 6 stitch: its record code opens or closes a section, marks a
// code-8 vector, or is a command written back as it came.
void PatWriter::SavePATCommand6(const TevXArray<TevStitch>& stitches, int index) {
    CMemFile& mem = m_mem;
    const TevStitch& stitch = stitches[index];
    const TevCoord<short> step = Step(stitches, index);
    TevSaurer record = stitch.getSaurer();
    switch (record.code) {
    case kPatRecordNoCode:
        SaveExtraStitch(stitches, index);
        mem.Write(kPatPlainCommand.bytes, kPatRecordSize);
        break;
    case kPatRecordOpen6:
        m_state.section6 = true;
        WriteVectorIfMoved(mem, stitch, kPatSection6, step);
        break;
    case kPatRecordOpen7:
        m_state.section7 = true;
        WriteVectorIfMoved(mem, stitch, kPatSection7, step);
        break;
    case kPatRecordCloseSections:
        m_state.section6 = false;
        m_state.section7 = false;
        WriteVectorIfMoved(mem, stitch, kPatStitch, step);
        break;
    case kPatCommand8:
        WriteVector(mem, stitch, kPatCommand8, step);
        break;
    default:
        SaveExtraStitch(stitches, index);
        WriteRecord(mem, record);
        break;
    }
}
