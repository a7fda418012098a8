#include "tools/schiffli/inspect/pat_records.h"

#include <cstdio>
#include <cstring>

namespace {

std::string hexCode(unsigned char code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

const char* vectorName(unsigned char code) {
    switch (code) {
    case kPatJump:
        return "jump";
    case kPatStitch:
        return "stitch";
    case kPatBorer2:
    case kPatBorer3:
        return "borer stitch";
    case kPatSharp:
        return "stitch, sharp turn";
    case kPatCorner:
        return "stitch, wide angle";
    case kPatSection6:
        return "section 6 stitch";
    case kPatSection7:
        return "section 7 stitch";
    case kPatCommand8:
        return "command 8 stitch";
    default:
        return "stitch, unusual code";
    }
}

void applyVector(const PatRecord& record, PatReaderState& state) {
    const unsigned char code = record.bytes[0];
    state.x = static_cast<short>(state.x + PatValue1(record));
    state.y = static_cast<short>(state.y - PatValue2(record));
    state.borer = code == kPatBorer2 || code == kPatBorer3;
    state.section6 = code == kPatSection6;
    state.section7 = code == kPatSection7;
    state.addsStitches = true;
}

} // namespace

short PatValue1(const PatRecord& r) {
    return static_cast<short>(r.bytes[1] << 8 | r.bytes[2]);
}
short PatValue2(const PatRecord& r) {
    return static_cast<short>(r.bytes[3] << 8 | r.bytes[4]);
}

bool IsKnownPatCommand(unsigned char code) {
    return code == kPatCommand || code == kPatCommandF7 || code == kPatCommandF8 ||
           code == kPatBorerParam || code == kPatColorChange;
}

bool SamePatRecord(const PatRecord& a, const PatRecord& b) {
    return std::memcmp(a.bytes, b.bytes, kPatRecordSize) == 0;
}

void ApplyPatRecord(const PatRecord& record, PatReaderState& state) {
    const unsigned char code = record.bytes[0];
    if (IsPatVector(code))
        return applyVector(record, state);
    if (code == kPatBorerParam) {
        state.borerParam = record.bytes[2];
    } else if (code == kPatColorChange) {
        const int color = PatValue1(record);
        state.color = color > kPatMaxColor ? kPatMaxColor : color;
    }
    state.addsStitches = state.addsStitches || (IsKnownPatCommand(code) && code != kPatBorerParam);
}

std::string DescribePatRecord(const PatRecord& record) {
    const unsigned char code = record.bytes[0];
    if (IsPatVector(code))
        return std::string(vectorName(code)) + " " + hexCode(code) + " step (" +
               std::to_string(PatValue1(record)) + ", " + std::to_string(-PatValue2(record)) + ")";
    switch (code) {
    case kPatCommand:
    case kPatCommandF8:
        return "command " + hexCode(code) + " value " + std::to_string(PatValue1(record));
    case kPatCommandF7:
        return "command " + hexCode(code) + " value " + std::to_string(record.bytes[2]);
    case kPatBorerParam:
        return "borer parameter " + std::to_string(record.bytes[2]);
    case kPatColorChange:
        return "colour change to " + std::to_string(PatValue1(record));
    default:
        return "code " + hexCode(code) + " skipped";
    }
}

std::string DescribePatState(const PatReaderState& s) {
    std::string open;
    if (s.borer)
        open += " borer";
    if (s.section6)
        open += " 6";
    if (s.section7)
        open += " 7";
    return "at (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")  colour " +
           std::to_string(s.color) + "  open" + (open.empty() ? " -" : open);
}
