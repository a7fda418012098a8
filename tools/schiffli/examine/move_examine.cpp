#include "tools/schiffli/examine/move_examine.h"

#include "tools/schiffli/examine/record_dump.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>

namespace {

bool InRange(long v) {
    return v >= std::numeric_limits<short>::min() && v <= std::numeric_limits<short>::max();
}

// Whether a point in the file's terms is a design point: design y points down.
bool InDesignRange(long x, long y, const MoveFormat& format) {
    return InRange(x) && InRange(format.yUp ? -y : y);
}

const char* KindName(MoveKind kind) {
    switch (kind) {
    case MoveKind::kJump:
        return "jump";
    case MoveKind::kTrim:
        return "trim";
    case MoveKind::kColorChange:
        return "colour change";
    case MoveKind::kStop:
        return "stop";
    case MoveKind::kEnd:
        return "end";
    default:
        return "stitch";
    }
}

// A code no writer uses: read as a stop, or as a colour change in EXP.
bool StrayCode(const MoveRecord& r) {
    return r.escaped && r.kind != MoveKind::kJump && r.code != 0x01;
}

} // namespace

MoveTotals TotalMoves(const unsigned char* data, std::size_t size, std::size_t from,
                      const MoveFormat& format) {
    MoveTotals t;
    long x = 0, y = 0;
    t.end = format.walk(data, size, from, [&](std::size_t, const MoveRecord& r) {
        ++t.records;
        t.pairs += long(r.size / 2);
        t.colorChanges += r.kind == MoveKind::kColorChange;
        x += r.dx;
        y += r.dy;
        t.minX = std::min(t.minX, x);
        t.maxX = std::max(t.maxX, x);
        t.minY = std::min(t.minY, y);
        t.maxY = std::max(t.maxY, y);
        t.inRange = InDesignRange(x, y, format);
        return t.inRange;
    });
    if (t.end.reason == MoveWalkStop::kEndRecord)
        ++t.pairs;
    return t;
}

void CheckMoves(const unsigned char* data, std::size_t size, std::size_t from,
                const MoveFormat& format, const MoveTotals& totals, const FindingSink& report) {
    long x = 0, y = 0;
    format.walk(data, size, from, [&](std::size_t offset, const MoveRecord& r) {
        if (StrayCode(r))
            report(Note(offset, "command code " + HexCode(r.code) + " is no known one; read as a " +
                                    KindName(r.kind)));
        x += r.dx;
        y += r.dy;
        const bool inRange = InDesignRange(x, y, format);
        if (!inRange)
            report({offset, "record moves beyond the design's coordinate range"});
        return inRange;
    });
    if (totals.records == 0)
        report({from, "no stitch records"});
    const MoveWalkEnd& end = totals.end;
    if (end.reason == MoveWalkStop::kEndRecord) {
        const std::size_t behind = std::min(size, end.offset + format.endSize);
        if (!format.moreBehindEnd && size > behind)
            report(Note(behind, ByteCountText(size - behind) + " behind the end record"));
    } else if (end.reason == MoveWalkStop::kEndOfData) {
        if (format.endExpected)
            report({end.offset, "no end record"});
        if (size > end.offset)
            report({end.offset, ByteCountText(size - end.offset) + ", too few for a whole record"});
    }
}

bool DumpMoves(const unsigned char* data, std::size_t size, std::size_t from,
               const MoveFormat& format, std::ostream& out, std::string& damage) {
    long x = 0, y = 0;
    int color = 0;
    const MoveWalkEnd end =
        format.walk(data, size, from, [&](std::size_t offset, const MoveRecord& r) {
            x += r.dx;
            y += r.dy;
            if (r.kind == MoveKind::kColorChange)
                ++color;
            const int sign = format.yUp ? -1 : 1;
            WriteDumpLine(out, offset, data + offset, r.size,
                          std::string(KindName(r.kind)) + " step (" + std::to_string(r.dx) + ", " +
                              std::to_string(sign * r.dy) + ")",
                          "at (" + std::to_string(x) + ", " + std::to_string(sign * y) +
                              ")  colour " + std::to_string(color));
            return true;
        });
    if (end.reason == MoveWalkStop::kEndRecord) {
        WriteDumpLine(out, end.offset, data + end.offset,
                      std::min(size - end.offset, format.endSize), "end");
        return true;
    }
    if (size > end.offset) {
        WriteDumpLine(out, end.offset, data + end.offset, size - end.offset,
                      ByteCountText(size - end.offset) + ", too few for a whole record; not read");
        damage = "cut short: the last record, at " + std::to_string(end.offset) + ", has " +
                 ByteCountText(size - end.offset);
        return false;
    }
    if (!format.endExpected)
        return true;
    damage = "cut short: no end record before the end of the file at " + std::to_string(size);
    return false;
}

std::string ReadAll(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CompareField(std::size_t offset, const std::string& name, long said, long actual,
                  const FindingSink& report) {
    if (said != actual)
        report(Note(offset, "header field " + name + " says " + std::to_string(said) +
                                ", the records give " + std::to_string(actual)));
}
