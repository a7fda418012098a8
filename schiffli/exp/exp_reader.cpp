#include "schiffli/exp/exp_reader.h"

#include "schiffli/codec/move_design.h"
#include "schiffli/exp/exp_layout.h"

bool DecodeExp(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& stitches,
               Failure& failure) {
    stitches.reset();
    MoveDesign design(stitches, true);
    std::string cause;
    bool inRange = true;
    const MoveWalkEnd end =
        WalkBytePairs(data, size, 0, ExpCodeKind,
                      [&](std::size_t, const MoveRecord& r) { return inRange = design.Add(r); });
    if (!inRange)
        cause = MoveDesign::RangeError(end.offset);
    else if (stitches.length() == 0)
        cause = "no stitch records at offset " + std::to_string(end.offset);
    if (cause.empty())
        return true;
    stitches.reset();
    failure = Failure::Of(FailureKind::Damaged, cause);
    return false;
}
