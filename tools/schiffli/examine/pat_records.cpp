#include "tools/schiffli/examine/pat_records.h"

#include "tools/schiffli/examine/record_dump.h"

#include <cstring>

namespace {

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

} // namespace

bool SamePatRecord(const PatRecord& a, const PatRecord& b) {
    return std::memcmp(a.bytes, b.bytes, kPatRecordSize) == 0;
}

std::string DescribePatRecord(const PatRecord& record) {
    const unsigned char code = record.bytes[0];
    const TevSaurer values = DecodePatRecord(record.bytes);
    if (IsPatVector(code))
        return std::string(vectorName(code)) + " " + HexCode(code) + " step (" +
               std::to_string(values.arg1) + ", " + std::to_string(-values.arg2) + ")";
    switch (code) {
    case kPatCommand:
    case kPatCommandF8:
        return "command " + HexCode(code) + " value " + std::to_string(values.arg1);
    case kPatCommandF7:
        return "command " + HexCode(code) + " value " + std::to_string(record.bytes[2]);
    case kPatBorerParam:
        return "borer parameter " + std::to_string(record.bytes[2]);
    case kPatColorChange:
        return "colour change to " + std::to_string(values.arg1);
    default:
        return "code " + HexCode(code) + " skipped";
    }
}

std::string DescribePatState(const PatState& s) {
    std::string open;
    if (s.borer)
        open += " borer";
    if (s.section6)
        open += " 6";
    if (s.section7)
        open += " 7";
    return "at (" + std::to_string(s.point.x) + ", " + std::to_string(s.point.y) + ")  colour " +
           std::to_string(s.color) + "  open" + (open.empty() ? " -" : open);
}
