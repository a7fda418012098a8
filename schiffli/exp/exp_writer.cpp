#include "schiffli/exp/exp_writer.h"

#include "schiffli/codec/byte_pair_writer.h"
#include "schiffli/exp/exp_layout.h"

std::vector<unsigned char> EncodeExp(const TevXArray<TevStitch>& stitches, bool split) {
    return EncodeBytePairs(stitches, {kExpColorChange, kExpJump}, split).bytes;
}
