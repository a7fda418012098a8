#include "tools/schiffli/examine/t15_examine.h"

#include "tools/schiffli/examine/record_dump.h"
#include "tools/schiffli/examine/t15_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::string byteText(unsigned char b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

const unsigned char* data(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// Readers go by the records, not by the block count or the length.
void checkBlockCount(const std::string& bytes, const FindingSink& report) {
    const std::uint64_t size = bytes.size();
    const std::uint32_t count = T15BlockCount(data(bytes));
    if (count != size / kT15BlockSize)
        report(Note(0, "the block count says " + std::to_string(count) + ", the length gives " +
                           std::to_string(size / kT15BlockSize)));
}

void checkLength(const std::string& bytes, const FindingSink& report) {
    const std::uint64_t size = bytes.size();
    if (size % kT15BlockSize)
        report(Note(size, "the length " + std::to_string(size) + " is not a multiple of " +
                              std::to_string(kT15BlockSize)));
}

void checkLeader(const std::string& bytes, const FindingSink& report) {
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = kT15BlockCountSize; i < std::size_t(kT15LeaderSize); ++i)
        if (data(bytes)[i] != kT15Leader[i] && differing++ == 0)
            first = i;
    if (differing)
        report(Note(first, "the leader differs from the standard one in " +
                               ByteCountText(std::size_t(differing))));
}

void checkBeforeRecords(const std::string& bytes, std::uint64_t records,
                        const FindingSink& report) {
    for (std::size_t i = kT15LeaderSize; i < records; ++i)
        if (data(bytes)[i] != 0) {
            report({i, "bytes before the first record (at " + std::to_string(records) +
                           ") are not zero; readers skip them"});
            return;
        }
}

// The lowest bit of each digit code in the 18 coordinate bits.
constexpr unsigned digitStarts() {
    unsigned starts = 0;
    for (int k = 0; k < 2 * kT15DigitsPerComponent; ++k)
        starts |= 1u << (k * kT15DigitBits);
    return starts;
}

// Digits with the code 111, which is never punched and reads as 0: all
// three bits of such a code leave its lowest one set in the value and-ed
// with itself shifted by one and by two, for all six digits at once.
bool hasUnpunchedDigit(const T15Record& r) {
    static_assert(kT15DigitMask == 0b111, "three bits a digit");
    const unsigned bits = (r.bytes[1] & kT15CoordByteMask) |
                          (r.bytes[2] & kT15CoordByteMask) << kT15CoordByteBits |
                          (r.bytes[3] & kT15CoordByteMask) << (2 * kT15CoordByteBits);
    return (bits & bits >> 1 & bits >> 2 & digitStarts()) != 0;
}

void checkRecord(const T15Record& r, std::uint64_t at, const FindingSink& report) {
    const unsigned char command = r.bytes[0];
    const unsigned char code = T15CommandCode(command);
    if (command != T15CommandByte(code))
        report({at, "command byte " + byteText(command) + " is not a standard one; read as code " +
                        std::to_string(code)});
    else if (code != kT15Step && code != kT15ToggleJump && code != kT15ToggleCode5 &&
             code != kT15Stop && code != kT15ToggleBorer)
        report({at, "unknown command code " + std::to_string(code) + ", read as a plain step"});
    if (hasUnpunchedDigit(r))
        report({at, "a digit has the code 111, which is never punched; read as 0"});
    if ((r.bytes[1] | r.bytes[2] | r.bytes[3]) & ~kT15CoordByteMask)
        report({at, "coordinate bytes have bits 6 or 7 set; readers ignore them"});
}

// The records from the first one on: their codes, the end record, what comes
// after it, and the closing stop.
void checkRecords(const std::string& bytes, std::uint64_t first, const FindingSink& report) {
    std::uint64_t end = 0, lastActive = 0;
    bool ended = false, afterEnd = false, stopped = false;
    std::uint64_t at = first;
    for (; at + kT15RecordSize <= bytes.size(); at += kT15RecordSize) {
        T15Record r;
        std::memcpy(r.bytes, bytes.data() + at, kT15RecordSize);
        if (r.bytes[0] == kT15EndRecord.bytes[0] && !ended) {
            ended = true;
            end = at;
            continue;
        }
        if (IsSkippedT15Record(r.bytes[0]) || SameT15Record(r, kT15EmptyRecord))
            continue;
        if (ended && !afterEnd) {
            afterEnd = true;
            report({at, "a record after the end record (at " + std::to_string(end) +
                            ") is still read"});
        }
        checkRecord(r, at, report);
        lastActive = at;
        stopped = T15CommandCode(r.bytes[0]) == kT15Stop;
    }
    if (!stopped)
        report({lastActive ? lastActive : first, "no closing stop: the last record that does "
                                                 "anything is not a stop"});
    if (at < bytes.size())
        report({at, "the last record is cut short: " + ByteCountText(bytes.size() - at)});
    if (!ended)
        report({at, "no end record"});
}

} // namespace

// Findings go out in the order of their offsets: the block count and the
// leader, the records, and last the length.
void CheckT15(const std::string& bytes, const FindingSink& report) {
    if (bytes.size() < std::size_t(kT15LeaderSize)) {
        report({0, "too short for the T15 leader: " + ByteCountText(bytes.size())});
        return;
    }
    checkBlockCount(bytes, report);
    checkLeader(bytes, report);
    const std::uint64_t first = FindT15Records(data(bytes), bytes.size());
    if (first == 0) {
        const std::uint64_t searchStart = kT15RecordSearchStart;
        report({std::min<std::uint64_t>(searchStart, bytes.size()),
                "no command byte (0xC0 and up) after the leader; readers find no records"});
    } else {
        checkBeforeRecords(bytes, first, report);
        checkRecords(bytes, first, report);
    }
    checkLength(bytes, report);
}
