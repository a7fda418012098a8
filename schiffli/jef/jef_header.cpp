#include "schiffli/jef/jef_header.h"

#include "schiffli/codec/little_endian.h"

#include <algorithm>

bool ParseJefHeader(const unsigned char* data, std::size_t size, JefHeader& h, Failure& failure) {
    if (size < kJefThreadTableAt) {
        failure = Failure::Of(FailureKind::Damaged, "shorter than the " +
                                                        std::to_string(kJefThreadTableAt) +
                                                        "-byte JEF header");
        return false;
    }
    h.stitchOffset = ReadLe(data + kJefStitchOffsetAt, 4);
    h.flags = ReadLe(data + kJefFlagsAt, 4);
    h.threadCount = ReadLe(data + kJefThreadCountAt, 4);
    h.pointCount = ReadLe(data + kJefPointCountAt, 4);
    h.hoop = ReadLe(data + kJefHoopAt, 4);
    for (std::size_t i = 0; i < 4; ++i)
        h.extents[i] = ReadLeSigned32(data + kJefExtentsAt + 4 * i);
    for (std::size_t b = 0; b < kJefHoopEdgeBoxes; ++b)
        for (std::size_t i = 0; i < 4; ++i)
            h.edges[b][i] = ReadLeSigned32(data + kJefHoopEdgesAt + 16 * b + 4 * i);
    if (h.stitchOffset < kJefThreadTableAt || h.stitchOffset > size) {
        failure =
            Failure::Of(FailureKind::Damaged,
                        "the stitch offset at byte 0 gives " + std::to_string(h.stitchOffset) +
                            ", outside the records of a " + std::to_string(size) + "-byte file");
        return false;
    }
    // No more threads than the bytes before the records hold.
    const std::size_t held = (h.stitchOffset - kJefThreadTableAt) / 4;
    h.threads.clear();
    for (std::size_t i = 0; i < std::min<std::size_t>(h.threadCount, held); ++i)
        h.threads.push_back(ReadLe(data + kJefThreadTableAt + 4 * i, 4));
    return true;
}

std::vector<unsigned char> FormatJefHeader(const JefHeader& h) {
    const std::size_t threads = h.threads.size();
    std::vector<unsigned char> out(kJefThreadTableAt + threads * kJefThreadEntrySize, 0);
    PutLe(out, kJefStitchOffsetAt, std::uint32_t(out.size()));
    PutLe(out, kJefFlagsAt, h.flags);
    std::fill(out.begin() + kJefDateAt, out.begin() + kJefDateAt + kJefDateSize - 2, '0');
    out[kJefDateAt + kJefDateSize - 1] = ' ';
    PutLe(out, kJefThreadCountAt, std::uint32_t(threads));
    PutLe(out, kJefPointCountAt, h.pointCount);
    PutLe(out, kJefHoopAt, h.hoop);
    for (std::size_t i = 0; i < 4; ++i)
        PutLe(out, kJefExtentsAt + 4 * i, std::uint32_t(h.extents[i]));
    for (std::size_t b = 0; b < kJefHoopEdgeBoxes; ++b)
        for (std::size_t i = 0; i < 4; ++i)
            PutLe(out, kJefHoopEdgesAt + 16 * b + 4 * i, std::uint32_t(h.edges[b][i]));
    for (std::size_t i = 0; i < threads; ++i) {
        PutLe(out, kJefThreadTableAt + 4 * i, h.threads[i]);
        PutLe(out, kJefThreadTableAt + 4 * (threads + i), kJefThreadType);
    }
    return out;
}

const JefHoop* FindJefHoop(std::uint32_t code) {
    for (const JefHoop& hoop : kJefHoops)
        if (std::uint32_t(hoop.code) == code)
            return &hoop;
    return nullptr;
}

std::array<std::int32_t, 4> JefHoopRoom(const JefHoop& hoop, const std::array<std::int32_t, 4>& e) {
    const std::array<std::int32_t, 4> room = {hoop.width / 2 - e[0], hoop.height / 2 - e[1],
                                              hoop.width / 2 - e[2], hoop.height / 2 - e[3]};
    if (std::any_of(room.begin(), room.end(), [](std::int32_t r) { return r < 0; }))
        return {kJefNoRoom, kJefNoRoom, kJefNoRoom, kJefNoRoom};
    return room;
}
