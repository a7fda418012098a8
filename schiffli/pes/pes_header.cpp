#include "schiffli/pes/pes_header.h"

#include "schiffli/codec/little_endian.h"
#include "schiffli/pes/pes_layout.h"

#include <algorithm>
#include <cstring>

bool ParsePesHeader(const unsigned char* data, std::size_t size, PesHeader& h, Failure& failure) {
    if (size < kPesHeaderSize) {
        failure =
            Failure::Of(FailureKind::Damaged,
                        "shorter than the " + std::to_string(kPesHeaderSize) + "-byte PES header");
        return false;
    }
    if (std::memcmp(data, kPesMagic, kPesMagicSize) != 0) {
        failure = Failure::Of(FailureKind::Damaged, "no PES file: byte 0 does not start \"#PES\"");
        return false;
    }
    h.version.assign(reinterpret_cast<const char*>(data + kPesVersionAt), kPesVersionSize);
    h.pecOffset = ReadLe(data + kPesPecOffsetAt, 4);
    if (h.pecOffset < kPesHeaderSize) {
        failure = Failure::Of(FailureKind::Damaged, "the PEC block offset at byte 8 gives " +
                                                        std::to_string(h.pecOffset) +
                                                        ", inside the PES header");
        return false;
    }
    if (h.pecOffset > size || size - h.pecOffset < kPecRecordsAt) {
        failure = Failure::Of(FailureKind::Damaged, "the PEC block offset at byte 8 gives " +
                                                        std::to_string(h.pecOffset) +
                                                        ", too far into a " + std::to_string(size) +
                                                        "-byte file for the block");
        return false;
    }
    const unsigned char* pec = data + h.pecOffset;
    h.hasLabel = std::memcmp(pec + kPecLabelAt, "LA:", 3) == 0;
    h.label.clear();
    for (std::size_t i = 0; h.hasLabel && i < kPecLabelSize; ++i) {
        const unsigned char c = pec[kPecLabelAt + 3 + i];
        if (c == '\r' || c == 0)
            break;
        h.label += (c >= 0x20 && c < 0x7F) ? char(c) : '_';
    }
    h.label.erase(h.label.find_last_not_of(' ') + 1);
    const unsigned char last = pec[kPecLastThreadAt];
    h.threadCount = last == kPecNoThreads ? 0 : last + 1u;
    h.threads.assign(pec + kPecThreadsAt,
                     pec + kPecThreadsAt + std::min<std::size_t>(h.threadCount, kPecMaxThreads));
    h.pictureOffset = ReadLe(pec + kPecPictureOffsetAt, 3);
    h.width = static_cast<std::int16_t>(ReadLe(pec + kPecWidthAt, 2));
    h.height = static_cast<std::int16_t>(ReadLe(pec + kPecHeightAt, 2));
    h.recordsAt = h.pecOffset + kPecRecordsAt;
    return true;
}
