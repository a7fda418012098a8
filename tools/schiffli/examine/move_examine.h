#ifndef SCHIFFLI_TOOLS_MOVE_EXAMINE_H
#define SCHIFFLI_TOOLS_MOVE_EXAMINE_H

#include "schiffli/codec/move_record.h"
#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/finding.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// The dump and check of the records of EXP, JEF and PES, which move the
// frame by relative steps.

using MoveVisit = std::function<bool(std::size_t offset, const MoveRecord& record)>;
// A format's walk over its records from an offset (WalkBytePairs, WalkPecRecords).
using MoveWalk = std::function<MoveWalkEnd(const unsigned char* data, std::size_t size,
                                           std::size_t from, const MoveVisit& visit)>;

struct MoveFormat {
    MoveWalk walk;
    bool yUp;            // the file's y axis points up
    bool endExpected;    // a file without an end record is cut short
    std::size_t endSize; // of the end record
    bool moreBehindEnd;  // bytes behind the end record belong to the file (a picture)
};

// What the records add up to, in the file's terms, and where the walk
// stopped: at a move beyond the design range, the totals are not whole.
struct MoveTotals {
    long records = 0;
    long pairs = 0; // bytes of the records in pairs, the end record among them
    long colorChanges = 0;
    long minX = 0, maxX = 0, minY = 0, maxY = 0;
    MoveWalkEnd end{0, MoveWalkStop::kEndOfData};
    bool inRange = true;
};

MoveTotals TotalMoves(const unsigned char* data, std::size_t size, std::size_t from,
                      const MoveFormat& format);

// The findings of the records from `from` on: moves beyond the design range,
// command codes no writer uses, no stitch record, the end of the records.
void CheckMoves(const unsigned char* data, std::size_t size, std::size_t from,
                const MoveFormat& format, const MoveTotals& totals, const FindingSink& report);

// One line per record from `from` on, as the DST dump lists them. False,
// with damage saying where, when the file ends inside a record or, for a
// format that has one, before its end record.
bool DumpMoves(const unsigned char* data, std::size_t size, std::size_t from,
               const MoveFormat& format, std::ostream& out, std::string& damage);

// A whole stream as bytes, for the dumps of formats read whole.
std::string ReadAll(std::istream& in);

inline const unsigned char* BytesOf(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// The dump of a format with a header: parse(data, size, header, failure)
// reads it, lines(header, out) lists it, and the records follow from
// recordsAt(header).
template <typename Header, typename Parse, typename Lines, typename RecordsAt>
bool DumpHeaderAndMoves(std::istream& in, std::ostream& out, std::string& damage,
                        const MoveFormat& format, Parse parse, Lines lines, RecordsAt recordsAt) {
    const std::string bytes = ReadAll(in);
    out << "offset  bytes  record  after\n";
    Header header;
    Failure failure;
    if (!parse(BytesOf(bytes), bytes.size(), header, failure)) {
        damage = bytes.empty() ? "the file is empty" : failure.Cause();
        return false;
    }
    lines(header, out);
    return DumpMoves(BytesOf(bytes), bytes.size(), recordsAt(header), format, out, damage);
}

// "header field NAME says N, the records give M", at offset, when they differ.
void CompareField(std::size_t offset, const std::string& name, long said, long actual,
                  const FindingSink& report);

#endif
