#include "schiffli/pat/pat_writer.h"

#include "schiffli/codec/byte_sink.h"
#include "schiffli/codec/stitch_type.h"
#include "schiffli/pat/pat_stitch_code.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

void WriteRecord(ByteSink& out, const TevSaurer& record) {
    unsigned char bytes[kPatRecordSize];
    record.save(bytes, kPatRecordSize);
    out.Write(bytes, kPatRecordSize);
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
void WriteVector(ByteSink& out, const TevStitch& stitch, unsigned char code, TevCoord<short> step) {
    TevSaurer record = stitch.getSaurer();
    record.code = code;
    record.arg1 = step.x;
    record.arg2 = step.y;
    WriteRecord(out, record);
}

constexpr int kBatch = 256;

// A batch of ordinary stitches as moves, the vectors they are written as: the
// move into each stitch from the one before (or the origin), then the move on
// to the stitch after them, and a lane of nothing.
struct RunMoves {
    std::int32_t x[kBatch + 4];
    std::int32_t y[kBatch + 4];
};

// Two moves from index k on, as doubles.
PatEdges Pair(const std::int32_t* moves, int k) {
    typedef std::int32_t Ints __attribute__((vector_size(8)));
    Ints v;
    std::memcpy(&v, moves + k, sizeof v);
    return __builtin_convertvector(v, PatEdges);
}

// Four moves from index k on, and whether each of their components is
// short enough for floats.
PatFloats Four(const std::int32_t* moves, int k, std::uint32_t& spread) {
    PatInts v;
    std::memcpy(&v, moves + k, sizeof v);
    const auto shifted = (PatUnsigned)(v + kPatShortMove);
    spread |= shifted[0] | shifted[1] | shifted[2] | shifted[3];
    return __builtin_convertvector(v, PatFloats);
}

// Takes the ordinary stitches from index i, a batch at most, into m and
// returns how many.
int TakeRun(const TevStitch* s, int i, int count, RunMoves& m) {
    const int limit = std::min(count - i, kBatch);
    TevCoord<short> at = i ? s[i - 1].getPoint() : TevCoord<short>(0, 0);
    int n = 0;
    for (; n < limit && s[i + n].getFlags() == kStitchNormal; ++n) {
        const TevCoord<short> to = s[i + n].getPoint();
        m.x[n] = to.x - at.x;
        m.y[n] = at.y - to.y;
        at = to;
    }
    const TevCoord<short> next = i + n < count ? s[i + n].getPoint() : TevCoord<short>(0, 0);
    m.x[n] = next.x - at.x;
    m.y[n] = at.y - next.y;
    for (int k = n + 1; k < n + 4; ++k)
        m.x[k] = m.y[k] = 0;
    return n;
}

// The codes of four stitches of m from index k, in doubles two at a time.
void LongMoveCodes(const RunMoves& m, int k, unsigned char* codes) {
    for (int j = k; j < k + 4; j += 2) {
        const PatCodes c =
            PatStitchCodesOfMoves(Pair(m.x, j), Pair(m.y, j), Pair(m.x, j + 1), Pair(m.y, j + 1));
        codes[j] = static_cast<unsigned char>(c[0]);
        codes[j + 1] = static_cast<unsigned char>(c[1]);
    }
}

// The codes of the n stitches of m from index i, four at a time, in floats
// where their moves are short; the first and the last stitch of the list
// take the plain code, and the codes the moves leave open are taken from
// the angle. `codes` has room for three more.
void RunCodes(const TevStitch* s, int i, int n, int count, const RunMoves& m,
              unsigned char* codes) {
    for (int k = 0; k < n; k += 4) {
        std::uint32_t spread = 0;
        const PatFloats inX = Four(m.x, k, spread), inY = Four(m.y, k, spread);
        const PatFloats outX = Four(m.x, k + 1, spread), outY = Four(m.y, k + 1, spread);
        if (spread >= 2 * std::uint32_t(kPatShortMove)) {
            LongMoveCodes(m, k, codes);
            continue;
        }
        typedef unsigned char Bytes __attribute__((vector_size(4)));
        const Bytes c =
            __builtin_convertvector(PatStitchCodesOfShortMoves(inX, inY, outX, outY), Bytes);
        std::memcpy(codes + k, &c, sizeof c);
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

// A vector replaces every field of the record it is built on, so its
// bytes follow from its code and move alone: the code, then x and y, each
// wrapped to 16 bits (the reader adds them back in 16 bits, which lands on
// the same point) and high byte first.
void PutVector(unsigned char* out, unsigned char code, int dx, int dy) {
    const std::uint32_t steps =
        std::uint32_t(static_cast<std::uint16_t>(dx)) << 16 | static_cast<std::uint16_t>(dy);
    out[0] = code;
    out[1] = static_cast<unsigned char>(steps >> 24);
    out[2] = static_cast<unsigned char>(steps >> 16);
    out[3] = static_cast<unsigned char>(steps >> 8);
    out[4] = static_cast<unsigned char>(steps);
}

// Writes the ordinary stitches from index i up to the next stitch of
// another type and returns its index, a batch at a time: their moves, their
// codes, then their records, gathered in a buffer of the function's own,
// which the compiler knows nothing else can touch.
int WriteOrdinaryStitches(ByteSink& out, const TevStitch* s, int i, int count,
                          unsigned char sectionCode) {
    RunMoves m;
    unsigned char codes[kBatch + 3];
    unsigned char batch[kBatch * kPatRecordSize];
    for (int n; i < count && (n = TakeRun(s, i, count, m)) > 0; i += n) {
        if (sectionCode)
            std::memset(codes, sectionCode, static_cast<std::size_t>(n));
        else
            RunCodes(s, i, n, count, m, codes);
        for (int k = 0; k < n; ++k)
            PutVector(batch + k * kPatRecordSize, codes[k], m.x[k], m.y[k]);
        out.Write(batch, static_cast<std::size_t>(n) * kPatRecordSize);
    }
    return i;
}

void WriteVectorIfMoved(ByteSink& out, const TevStitch& stitch, unsigned char code,
                        TevCoord<short> step) {
    if (step != TevCoord<short>(0, 0))
        WriteVector(out, stitch, code, step);
}

} // namespace

void EncodePat(ByteSink& out, const TevXArray<TevStitch>& stitches) {
    PatWriter(out).WritePATBody(stitches);
}

[[gnu::flatten]] void PatWriter::WritePATBody(const TevXArray<TevStitch>& stitches) {
    ByteSink& out = m_out;
    // Most stitches give one record; the sink grows for the rest.
    out.Expect(
        static_cast<std::size_t>(kPatRecordSize) *
        (kPatHeaderRecords + kPatTrailerRecords + static_cast<std::size_t>(stitches.length())));
    for (const PatRecord& r : kPatHeader)
        out.Write(r.bytes, kPatRecordSize);
    // Runs of ordinary stitches are written apart; every other stitch goes
    // through SavePATRecord, the only place where a section opens or closes.
    const int count = stitches.length();
    unsigned char sectionCode = 0;
    int i = 0;
    while (i < count) {
        if (stitches[i].getFlags() == kStitchNormal) {
            i = WriteOrdinaryStitches(out, stitches.data(), i, count, sectionCode);
            continue;
        }
        SavePATRecord(stitches, i++);
        sectionCode = OpenSectionCode();
    }
    for (const PatRecord& r : kPatTrailer)
        out.Write(r.bytes, kPatRecordSize);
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
    WriteVectorIfMoved(m_out, stitches[index], kPatStitch, Step(stitches, index));
}

void PatWriter::SavePATRecord(const TevXArray<TevStitch>& stitches, int index) {
    ByteSink& out = m_out;
    const TevStitch& stitch = stitches[index];
    const TevCoord<short> step = Step(stitches, index);
    TevSaurer record = stitch.getSaurer();
    switch (stitch.getFlags()) {
    case kStitchNormal: {
        const unsigned char section = OpenSectionCode();
        WriteVector(out, stitch, section ? section : PatStitchCodeAt(stitches, index), step);
        break;
    }
    case kStitchJump:
    case kStitchStop:
        WriteVector(out, stitch, kPatJump, step);
        break;
    case kStitchStopColor:
        SaveExtraStitch(stitches, index);
        record.code = kPatColorChange;
        record.arg1 = stitch.getColor();
        WriteRecord(out, record);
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
            WriteRecord(out, set);
        }
        const bool ownCode = record.code == kPatBorer2 || record.code == kPatBorer3;
        m_state.borerCode = ownCode ? record.code : static_cast<unsigned char>(kPatBorer2);
        m_state.borer = true;
        WriteVectorIfMoved(out, stitch, m_state.borerCode, step);
        break;
    }
    case kStitchBorerOff:
        m_state.borer = false;
        WriteVectorIfMoved(out, stitch, kPatStitch, step);
        break;
    default:
        WriteRecord(out, record);
        break;
    }
}

// A type 6 stitch: its record code opens or closes a section, marks a
// code-8 vector, or is a command written back as it came.
void PatWriter::SavePATCommand6(const TevXArray<TevStitch>& stitches, int index) {
    ByteSink& out = m_out;
    const TevStitch& stitch = stitches[index];
    const TevCoord<short> step = Step(stitches, index);
    TevSaurer record = stitch.getSaurer();
    switch (record.code) {
    case kPatRecordNoCode:
        SaveExtraStitch(stitches, index);
        out.Write(kPatPlainCommand.bytes, kPatRecordSize);
        break;
    case kPatRecordOpen6:
        m_state.section6 = true;
        WriteVectorIfMoved(out, stitch, kPatSection6, step);
        break;
    case kPatRecordOpen7:
        m_state.section7 = true;
        WriteVectorIfMoved(out, stitch, kPatSection7, step);
        break;
    case kPatRecordCloseSections:
        m_state.section6 = false;
        m_state.section7 = false;
        WriteVectorIfMoved(out, stitch, kPatStitch, step);
        break;
    case kPatCommand8:
        WriteVector(out, stitch, kPatCommand8, step);
        break;
    default:
        SaveExtraStitch(stitches, index);
        WriteRecord(out, record);
        break;
    }
}
