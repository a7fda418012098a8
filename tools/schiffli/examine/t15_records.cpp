#include "tools/schiffli/examine/t15_records.h"

#include <cstring>

namespace {

const char* codeName(unsigned char code) {
    switch (code) {
    case kT15Step:
        return "";
    case kT15ToggleJump:
        return " (jump mode)";
    case kT15ToggleCode5:
        return " (code-5 state)";
    case kT15Stop:
        return " (stop)";
    case kT15ToggleBorer:
        return " (borer)";
    default:
        return " (unknown: a plain step)";
    }
}

std::string onOff(const char* name, bool on) {
    return std::string(name) + (on ? " on" : " off");
}

} // namespace

bool SameT15Record(const T15Record& a, const T15Record& b) {
    return std::memcmp(a.bytes, b.bytes, kT15RecordSize) == 0;
}

std::string DescribeT15Record(const T15Record& r) {
    if (r.bytes[0] == kT15PaddingByte)
        return "padding";
    if (r.bytes[0] == kT15EndRecord.bytes[0])
        return "end record";
    if (SameT15Record(r, kT15EmptyRecord))
        return "empty";
    const unsigned char code = T15CommandCode(r.bytes[0]);
    const T15Step step = T15DecodeStep(r.bytes[1], r.bytes[2], r.bytes[3]);
    return "code " + std::to_string(code) + codeName(code) + " step (" + std::to_string(step.x) +
           ", " + std::to_string(-step.y) + ")";
}

std::string DescribeT15State(const T15State& s) {
    return onOff("jump", s.jump) + "  " + onOff("code5", s.code5) + "  " + onOff("borer", s.borer) +
           "  colour " + std::to_string(s.color) + "  at (" + std::to_string(s.frame.x) + ", " +
           std::to_string(s.frame.y) + ")";
}

std::uint32_t T15BlockCount(const unsigned char* first) {
    std::uint32_t count = 0;
    for (int i = kT15BlockCountSize - 1; i >= 0; --i)
        count = count << 8 | first[i];
    return count;
}
