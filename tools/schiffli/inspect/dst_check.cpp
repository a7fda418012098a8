#include "tools/schiffli/inspect/dst_check.h"
#include "tools/schiffli/inspect/dst_inspect.h"
#include "tools/schiffli/inspect/record_dump.h"

#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_records.h"

#include <algorithm>
#include <array>

namespace {

// The header values that the records themselves give.
std::array<long, kDstFieldCount> ValuesOfRecords(const unsigned char* data, std::size_t size,
                                                 std::vector<DstFinding>& findings,
                                                 DstRecordsStop& stop) {
    std::array<long, kDstFieldCount> v{};
    long x = 0, y = 0;
    stop = WalkDstRecords(data, size, [&](std::size_t offset, const DstRecord& r) {
        if (r.strayBits)
            findings.push_back({offset, "record has bits set that no move uses"});
        ++v[kDstStitchCount];
        if (r.kind == DstRecordKind::kColorChange)
            ++v[kDstColorCount];
        x += r.dx;
        y += r.dy;
        v[kDstMaxX] = std::max(v[kDstMaxX], x);
        v[kDstMinX] = std::max(v[kDstMinX], -x);
        v[kDstMaxY] = std::max(v[kDstMaxY], y);
        v[kDstMinY] = std::max(v[kDstMinY], -y);
        const bool inRange = InDesignRange(x, y);
        if (!inRange)
            findings.push_back({offset, "record moves beyond the design's coordinate range"});
        return inRange;
    });
    v[kDstLastX] = x;
    v[kDstLastY] = y;
    return v;
}

void CheckHeader(const unsigned char* data, const std::array<long, kDstFieldCount>& actual,
                 std::vector<DstFinding>& findings) {
    const DstParsedHeader header = ParseDstHeader(data);
    const bool anyField =
        header.hasLabel || std::any_of(header.values.begin(), header.values.end(),
                                       [](const auto& v) { return v.has_value(); });
    if (!anyField) {
        findings.push_back({0, "no DST header: none of its fields is where it belongs"});
        return;
    }
    if (!header.hasLabel)
        findings.push_back({0, "header field LA: is missing"});
    for (std::size_t i = kDstStitchCount; i <= kDstLastY; ++i) {
        const DstField& field = kDstFields[i];
        const std::string key(field.key, kDstKeySize);
        if (!header.values[i])
            findings.push_back({field.offset, "header field " + key + " is missing or unreadable"});
        else if (*header.values[i] != actual[i])
            findings.push_back({field.offset, "header field " + key + " says " +
                                                  std::to_string(*header.values[i]) +
                                                  ", the records give " +
                                                  std::to_string(actual[i])});
    }
}

void CheckEnd(std::size_t size, const DstRecordsStop& stop, std::vector<DstFinding>& findings) {
    switch (stop.reason) {
    case DstStopReason::kEndRecord:
        if (size - stop.offset > kDstRecordSize)
            findings.push_back(
                {stop.offset + kDstRecordSize,
                 ByteCountText(size - stop.offset - kDstRecordSize) + " behind the end record"});
        break;
    case DstStopReason::kEndOfData:
        findings.push_back({stop.offset, "no end record"});
        if (size > stop.offset)
            findings.push_back(
                {stop.offset, ByteCountText(size - stop.offset) + ", too few for a whole record"});
        break;
    case DstStopReason::kStopped:
        break;
    }
}

} // namespace

std::vector<DstFinding> CheckDst(const unsigned char* data, std::size_t size) {
    if (size < kDstHeaderSize)
        return {{0, "shorter than the " + std::to_string(kDstHeaderSize) + "-byte DST header"}};
    std::vector<DstFinding> records;
    DstRecordsStop stop{};
    const auto actual = ValuesOfRecords(data, size, records, stop);
    std::vector<DstFinding> findings;
    if (stop.reason != DstStopReason::kStopped)
        CheckHeader(data, actual, findings);
    findings.insert(findings.end(), records.begin(), records.end());
    if (actual[kDstStitchCount] == 0)
        findings.push_back({kDstHeaderSize, "no stitch records behind the DST header"});
    CheckEnd(size, stop, findings);
    return findings;
}

void CheckDstFile(const std::string& bytes, const FindingSink& report) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (const DstFinding& f : CheckDst(data, bytes.size()))
        report({f.offset, f.message});
}
