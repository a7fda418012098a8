#include "schiffli/jef/jef_writer.h"

#include "schiffli/codec/byte_pair_writer.h"
#include "schiffli/codec/stitch_type.h"
#include "schiffli/jef/jef_header.h"

namespace {

// The thread catalogue's codes run from 1 to this.
constexpr unsigned kJefThreadCodes = 78;

std::uint32_t ThreadCode(unsigned char color) {
    return color % kJefThreadCodes + 1;
}

// One thread for the start and one behind each stop, as the writer
// changes colour there.
std::vector<std::uint32_t> Threads(const TevXArray<TevStitch>& stitches) {
    std::vector<std::uint32_t> threads = {
        ThreadCode(stitches.length() ? stitches[0].getColor() : 0)};
    for (int i = 0; i < stitches.length(); ++i)
        if (stitches[i].getFlags() == kStitchStopColor || stitches[i].getFlags() == kStitchStop)
            threads.push_back(ThreadCode(stitches[i].getColor()));
    return threads;
}

std::uint32_t SmallestHoop(const std::array<std::int32_t, 4>& extents) {
    const JefHoop* best = nullptr;
    for (const JefHoop& hoop : kJefHoops)
        if (JefHoopRoom(hoop, extents)[0] != kJefNoRoom &&
            (!best || hoop.width * hoop.height < best->width * best->height))
            best = &hoop;
    return std::uint32_t(best ? best->code : kJefHoops.back().code);
}

} // namespace

std::vector<unsigned char> EncodeJef(const TevXArray<TevStitch>& stitches, bool split) {
    PairBody body = EncodeBytePairs(stitches, {kJefColorChange, kJefJump}, split);
    body.bytes.insert(body.bytes.end(), {kPairEscape, kJefEnd});
    JefHeader h;
    h.threads = Threads(stitches);
    h.pointCount = std::uint32_t(body.bytes.size() / kPairSize);
    h.extents = {std::int32_t(-body.minX), std::int32_t(body.maxY), std::int32_t(body.maxX),
                 std::int32_t(-body.minY)};
    h.hoop = SmallestHoop(h.extents);
    for (std::size_t b = 0; b < kJefHoopEdgeBoxes; ++b)
        h.edges[b] = JefHoopRoom(*FindJefHoop(std::uint32_t(kJefEdgeHoops[b])), h.extents);
    std::vector<unsigned char> out = FormatJefHeader(h);
    out.insert(out.end(), body.bytes.begin(), body.bytes.end());
    return out;
}
