#include "schiffli/pat/pat_reader.h"

#include "schiffli/codec/marker_stitches.h"
#include "schiffli/codec/stitch_type.h"

#include <algorithm>
#include <climits>

namespace {

TevCoord<short> NextPosition(const TevXArray<TevStitch>& stitches) {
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

[[gnu::flatten]] int DecodePat(const unsigned char* data, std::size_t size,
                               TevXArray<TevStitch>& stitches, unsigned char& borerParam,
                               DecodeFailure& failure) {
    if (size <= static_cast<std::size_t>(kPatRecordSize)) {
        failure = {DecodeFailure::Damaged, "the file ends before its second record",
                   static_cast<long long>(size)};
        return 0;
    }
    // Bytes after the last whole record are not read.
    const std::size_t records = size / kPatRecordSize;
    if (records > static_cast<std::size_t>(INT_MAX)) {
        failure = {DecodeFailure::TooLarge, "the file holds more records than a stitch list can",
                   -1};
        return 0;
    }
    // A vector record gives one stitch, and the markers before some of them
    // are rare; reserving a little more than one per record spares the list
    // a last doubling that would copy it whole and hold it twice.
    const std::size_t room = records + records / 32 + 1;
    stitches.reserve(static_cast<int>(std::min<std::size_t>(room, INT_MAX)));
    PatReader reader(borerParam);
    // Vectors outside every section are most of a file; they are read
    // straight from the buffer, every other record through Step.
    const unsigned char* const end = data + records * kPatRecordSize;
    PlainVectors plain;
    bool fast = false;
    for (const unsigned char* record = data; record != end; record += kPatRecordSize) {
        if (fast) {
            record = ReadPlainVectors(record, end, plain, stitches);
            if (record == end)
                break;
        }
        reader.Step(record, stitches);
        const PatReaderState& state = reader.Held();
        fast = stitches.length() != 0 && !state.borer && !state.section6 && !state.section7;
        plain.SetColor(state.color);
    }
    borerParam = reader.Held().borerParam;
    return stitches.length() > 0 ? 1 : 0;
}

void PatReader::Step(const unsigned char* record, TevXArray<TevStitch>& stitches) {
    if (IsPatVector(record[0]))
        ReadPATVector(record, stitches);
    else
        ReadPATCommand(record, stitches);
}

PatState PatReader::State(const TevXArray<TevStitch>& stitches) const {
    PatState state;
    static_cast<PatReaderState&>(state) = m_state;
    state.point = NextPosition(stitches);
    return state;
}

void PatReader::ReadPATVector(const unsigned char* record, TevXArray<TevStitch>& stitches) {
    const unsigned char code = record[0];
    const TevSaurer data = DecodePatRecord(record);
    // The machine's y axis runs against the design's; all in 16 bits.
    const auto dx = data.arg1;
    const auto dy = static_cast<short>(-data.arg2);
    if (stitches.length() == 0 && (dx != 0 || dy != 0))
        AddExtraCode(stitches, kStitchJump, 0, m_state.color);
    const TevCoord<short> from = NextPosition(stitches);
    TevStitch stitch;
    stitch.reset();
    stitch.setPoint(
        TevCoord<short>(static_cast<short>(from.x + dx), static_cast<short>(from.y + dy)));
    stitch.setFlags(kStitchNormal);
    stitch.setColor(static_cast<unsigned char>(m_state.color));
    TevSaurer own;
    own.code = kPatRecordNoCode;
    if (code == kPatJump) {
        stitch.setFlags(kStitchJump);
    } else if (code == kPatCommand8) {
        stitch.setFlags(kStitchCommand6);
        own.code = kPatCommand8;
    }
    // Most vectors neither open nor close a section.
    if (IsPatSectionCode(code) || m_state.borer || m_state.section6 || m_state.section7)
        ReadPATSections(stitches, code);
    stitch.setSaurer(own);
    stitches.add(stitch);
}

// The markers of the sections a vector opens, then of those it closes; they
// stand before the vector's own stitch.
void PatReader::ReadPATSections(TevXArray<TevStitch>& stitches, unsigned char code) {
    switch (code) {
    case kPatBorer2:
    case kPatBorer3:
        if (!m_state.borer) {
            m_state.borer = true;
            AddExtraBorerCode(stitches, kStitchBorerOn, code, m_state.color, m_state.borerParam);
        }
        break;
    case kPatSection6:
        if (!m_state.section6) {
            m_state.section6 = true;
            AddExtraCode(stitches, kStitchCommand6, kPatRecordOpen6, m_state.color);
        }
        break;
    case kPatSection7:
        if (!m_state.section7) {
            m_state.section7 = true;
            AddExtraCode(stitches, kStitchCommand6, kPatRecordOpen7, m_state.color);
        }
        break;
    default:
        break;
    }
    if (m_state.borer && !IsPatBorerCode(code)) {
        m_state.borer = false;
        AddExtraCode(stitches, kStitchBorerOff, kPatRecordNoCode, m_state.color);
    }
    if (m_state.section6 && code != kPatSection6) {
        m_state.section6 = false;
        AddExtraCode(stitches, kStitchCommand6, kPatRecordCloseSections, m_state.color);
    }
    if (m_state.section7 && code != kPatSection7) {
        m_state.section7 = false;
        AddExtraCode(stitches, kStitchCommand6, kPatRecordCloseSections, m_state.color);
    }
}

void PatReader::ReadPATCommand(const unsigned char* bytes, TevXArray<TevStitch>& stitches) {
    const unsigned char code = bytes[0];
    const TevSaurer data = DecodePatRecord(bytes);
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
        m_state.borerParam = static_cast<unsigned char>(data.arg1 & 0xFF);
        return;
    case kPatColorChange:
        m_state.color = data.arg1 > kPatMaxColor ? kPatMaxColor : data.arg1;
        stitch.setFlags(kStitchStopColor);
        record.arg1 = data.arg1;
        record.arg2 = low(data.arg2);
        break;
    default:
        return;
    }
    stitch.setColor(static_cast<unsigned char>(m_state.color));
    stitch.setSaurer(record);
    stitches.add(stitch);
}
