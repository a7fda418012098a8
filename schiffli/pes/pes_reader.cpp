#include "schiffli/pes/pes_reader.h"

#include "schiffli/codec/move_design.h"
#include "schiffli/pes/pes_header.h"
#include "schiffli/pes/pes_records.h"

bool DecodePes(const unsigned char* data, std::size_t size, PesDesign& design, Failure& failure) {
    design.stitches.reset();
    PesHeader header;
    if (!ParsePesHeader(data, size, header, failure))
        return false;
    MoveDesign moves(design.stitches, false);
    bool inRange = true;
    const MoveWalkEnd end =
        WalkPecRecords(data, size, header.recordsAt,
                       [&](std::size_t, const MoveRecord& r) { return inRange = moves.Add(r); });
    if (inRange && design.stitches.length() > 0) {
        design.label = header.label;
        return true;
    }
    failure = Failure::Of(FailureKind::Damaged,
                          inRange ? "no stitch records at offset " + std::to_string(end.offset)
                                  : MoveDesign::RangeError(end.offset));
    design.stitches.reset();
    return false;
}
