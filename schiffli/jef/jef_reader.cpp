#include "schiffli/jef/jef_reader.h"

#include "schiffli/codec/move_design.h"
#include "schiffli/jef/jef_header.h"

bool DecodeJef(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& stitches,
               Failure& failure) {
    stitches.reset();
    JefHeader header;
    if (!ParseJefHeader(data, size, header, failure))
        return false;
    MoveDesign design(stitches, true);
    bool inRange = true;
    const MoveWalkEnd end =
        WalkBytePairs(data, size, header.stitchOffset, JefCodeKind,
                      [&](std::size_t, const MoveRecord& r) { return inRange = design.Add(r); });
    if (inRange && stitches.length() > 0)
        return true;
    failure = Failure::Of(FailureKind::Damaged,
                          inRange ? "no stitch records at offset " + std::to_string(end.offset)
                                  : MoveDesign::RangeError(end.offset));
    stitches.reset();
    return false;
}
