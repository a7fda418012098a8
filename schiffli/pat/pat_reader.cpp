#include "schiffli/core/saurer_file.h"
#include "schiffli/core/stitch_type.h"
#include "schiffli/pat/pat_layout.h"
#include "schiffli/pat/pat_walk.h"
#include "schiffli/platform/mem_file.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kDataBytes = kPatRecordSize - 1;

// The record's four data bytes decoded by the same layout that writes them.
TevSaurer ReadData(CMemFile& mem, unsigned char code) {
    unsigned char bytes[kPatRecordSize] = {code};
    mem.Read(bytes + 1, kDataBytes);
    TevSaurer record;
    record.load(bytes, kPatRecordSize);
    return record;
}

TevCoord<short> NextPosition(TevXArray<TevStitch>& stitches) {
    const int n = stitches.length();
    return n ? stitches[n - 1].getPoint() : TevCoord<short>(0, 0);
}

// The stitches a vector outside every section adds, but for their points:
// a jump, a code-8 command, or an ordinary stitch, each in the colour of the
// moment and with the record a vector stitch is given.
class PlainVectors {
public:
    PlainVectors() {
        for (TevStitch& s : m_kinds) {
            s.reset();
            TevSaurer record;
            record.code = kPatRecordNoCode;
            s.setSaurer(record);
        }
        m_kinds[kJump].setFlags(kStitchJump);
        m_kinds[kCommand8].setFlags(kStitchCommand6);
        TevSaurer record;
        record.code = kPatCommand8;
        m_kinds[kCommand8].setSaurer(record);
    }

    void SetColor(int color) {
        for (TevStitch& s : m_kinds)
            s.setColor(static_cast<unsigned char>(color));
    }

    const TevStitch& For(unsigned char code) const {
        return m_kinds[code == kPatJump ? kJump : code == kPatCommand8 ? kCommand8 : kNormal];
    }

private:
    enum { kNormal, kJump, kCommand8 };
    TevStitch m_kinds[3];
};

// Adds a stitch for each vector outside every section from `record` on, up
// to the first other record or `end`; returns where it stopped. Out of line,
// its loop has the registers to itself and keeps the point in them. The list
// is not empty.
[[gnu::noinline]] const unsigned char* ReadPlainVectors(const unsigned char* record,
                                                        const unsigned char* end,
                                                        const PlainVectors& plain,
                                                        TevXArray<TevStitch>& stitches) {
    const TevCoord<short> last = stitches[stitches.length() - 1].getPoint();
    short x = last.x, y = last.y;
    for (; record != end; record += kPatRecordSize) {
        const unsigned char code = record[0];
        if (!IsPlainPatVector(code))
            break;
        const TevSaurer data = DecodePatRecord(record);
        x = static_cast<short>(x + data.arg1);
        y = static_cast<short>(y - data.arg2);
        stitches.add(plain.For(code)).setPoint(TevCoord<short>(x, y));
    }
    return record;
}

} // namespace

[[gnu::flatten]] int CSaurerFile::ReadPAT(CMemFile& mem, TevXArray<TevStitch>& stitches) {
    if (mem.GetLength() <= static_cast<std::size_t>(kPatRecordSize))
        return FailDamaged(static_cast<long long>(mem.GetLength()),
                           "the file ends before its second record");
    // Bytes after the last whole record are not read.
    const std::size_t records = mem.GetLength() / kPatRecordSize;
    if (records > static_cast<std::size_t>(INT_MAX))
        return Fail(SaurerFileErrorCode::CannotRead,
                    "the file holds more records than a stitch list can");
    // A vector record gives one stitch, and the markers before some of them
    // are rare; reserving a little more than one per record spares the list
    // a last doubling that would copy it whole and hold it twice.
    const std::size_t room = records + records / 32 + 1;
    stitches.reserve(static_cast<int>(std::min<std::size_t>(room, INT_MAX)));
    m_bPatBorer = 0;
    m_bPatMode6 = 0;
    m_bPatMode7 = 0;
    m_nColor = 0;
    // Vectors outside every section are most of a file; they are read
    // straight from the buffer, every other record as ReadPATVector and
    // ReadPATCommand read it.
    const unsigned char* const start = mem.Data();
    const unsigned char* const end = start + records * kPatRecordSize;
    PlainVectors plain;
    bool fast = false;
    for (const unsigned char* record = start; record != end; record += kPatRecordSize) {
        if (fast) {
            record = ReadPlainVectors(record, end, plain, stitches);
            if (record == end)
                break;
        }
        mem.Seek(static_cast<long long>(record - start), CMemFile::begin);
        ReadPATNext(mem, stitches, static_cast<int>((record - start) / kPatRecordSize));
        fast = stitches.length() != 0 && !m_bPatBorer && !m_bPatMode6 && !m_bPatMode7;
        plain.SetColor(m_nColor);
    }
    return stitches.length() > 0 ? 1 : 0;
}

void CSaurerFile::ReadPATNext(CMemFile& mem, TevXArray<TevStitch>& stitches, int index) {
    unsigned char code = 0;
    int isVector = 0;
    ReadPATRecord(mem, code, isVector);
    if (isVector)
        ReadPATVector(mem, stitches, code, index);
    else
        ReadPATCommand(mem, stitches, code, index);
}

int CSaurerFile::ReadPATRecord(CMemFile& mem, unsigned char& code, int& isVector) {
    code = 0;
    mem.Read(&code, 1);
    isVector = IsPatVector(code) ? 1 : 0;
    return 1;
}

void CSaurerFile::ReadPATVector(CMemFile& mem, TevXArray<TevStitch>& stitches, unsigned char code,
                                int) {
    const TevSaurer data = ReadData(mem, code);
    // The machine's y axis runs against the design's; all in 16 bits.
    const auto dx = data.arg1;
    const auto dy = static_cast<short>(-data.arg2);
    if (stitches.length() == 0 && (dx != 0 || dy != 0))
        AddExtraCode(stitches, kStitchJump, 0);
    const TevCoord<short> from = NextPosition(stitches);
    TevStitch stitch;
    stitch.reset();
    stitch.setPoint(
        TevCoord<short>(static_cast<short>(from.x + dx), static_cast<short>(from.y + dy)));
    stitch.setFlags(kStitchNormal);
    stitch.setColor(static_cast<unsigned char>(m_nColor));
    TevSaurer record;
    record.code = kPatRecordNoCode;
    if (code == kPatJump) {
        stitch.setFlags(kStitchJump);
    } else if (code == kPatCommand8) {
        stitch.setFlags(kStitchCommand6);
        record.code = kPatCommand8;
    }
    // Most vectors neither open nor close a section.
    if (IsPatSectionCode(code) || m_bPatBorer || m_bPatMode6 || m_bPatMode7)
        ReadPATSections(stitches, code);
    stitch.setSaurer(record);
    stitches.add(stitch);
}

// The markers of the sections a vector opens, then of those it closes; they
// stand before the vector's own stitch.
void CSaurerFile::ReadPATSections(TevXArray<TevStitch>& stitches, unsigned char code) {
    switch (code) {
    case kPatBorer2:
    case kPatBorer3:
        if (!m_bPatBorer) {
            m_bPatBorer = 1;
            AddExtraBorerCode(stitches, kStitchBorerOn, code);
        }
        break;
    case kPatSection6:
        if (!m_bPatMode6) {
            m_bPatMode6 = 1;
            AddExtraCode(stitches, kStitchCommand6, kPatRecordOpen6);
        }
        break;
    case kPatSection7:
        if (!m_bPatMode7) {
            m_bPatMode7 = 1;
            AddExtraCode(stitches, kStitchCommand6, kPatRecordOpen7);
        }
        break;
    default:
        break;
    }
    if (m_bPatBorer && !IsPatBorerCode(code)) {
        m_bPatBorer = 0;
        AddExtraCode(stitches, kStitchBorerOff, kPatRecordNoCode);
    }
    if (m_bPatMode6 && code != kPatSection6) {
        m_bPatMode6 = 0;
        AddExtraCode(stitches, kStitchCommand6, kPatRecordCloseSections);
    }
    if (m_bPatMode7 && code != kPatSection7) {
        m_bPatMode7 = 0;
        AddExtraCode(stitches, kStitchCommand6, kPatRecordCloseSections);
    }
}

void CSaurerFile::ReadPATCommand(CMemFile& mem, TevXArray<TevStitch>& stitches, unsigned char code,
                                 int) {
    const TevSaurer data = ReadData(mem, code);
    const auto low = [](short v) { return static_cast<short>(v & 0xFF); };
    TevStitch stitch;
    stitch.setPoint(NextPosition(stitches));
    TevSaurer record;
    record.code = code;
    switch (code) {
    case kPatCommand:
    case kPatCommandF8:
        stitch.setFlags(code == kPatCommand ? kStitchCommand6 : kStitchCommand4);
        record.arg1 = data.arg1;
        break;
    case kPatCommandF7:
        stitch.setFlags(kStitchCommand6);
        record.arg1 = low(data.arg1);
        break;
    case kPatBorerParam:
        m_nPatBorerParam = static_cast<unsigned char>(data.arg1 & 0xFF);
        return;
    case kPatColorChange:
        m_nColor = data.arg1 > kPatMaxColor ? kPatMaxColor : data.arg1;
        stitch.setFlags(kStitchStopColor);
        record.arg1 = data.arg1;
        record.arg2 = low(data.arg2);
        break;
    default:
        return;
    }
    stitch.setColor(static_cast<unsigned char>(m_nColor));
    stitch.setSaurer(record);
    stitches.add(stitch);
}
