#include "schiffli/codec/byte_pair_writer.h"

#include "schiffli/codec/byte_pairs.h"
#include "schiffli/codec/long_move.h"
#include "schiffli/codec/stitch_type.h"

#include <algorithm>

namespace {

// Cut in integers, as DST is.
constexpr StepLimit kPairStepLimit{kPairMaxMove, MoveRounding::TowardZero};

class PairWriter {
public:
    PairWriter(const PairCodes& codes, PairBody& body) : m_codes(codes), m_body(body) {}

    // To the design point (x, y) in records of `kind`, the last one of
    // `last`; a zero move writes a record only when `always` is set.
    void MoveTo(int x, int y, int kind, int last, bool always) {
        const int dx = x - m_x, dy = -y - m_y;
        if (dx == 0 && dy == 0 && !always)
            return;
        CutMove(dx, dy, kPairStepLimit,
                [&](int sx, int sy, bool isLast) { Put(sx, sy, isLast ? last : kind); });
    }

    void ChangeColor() {
        Put(0, 0, kStitchStopColor);
        ++m_body.colorChanges;
    }

private:
    void Put(int dx, int dy, int type) {
        std::vector<unsigned char>& out = m_body.bytes;
        if (type != kStitchNormal)
            out.insert(out.end(),
                       {kPairEscape, type == kStitchJump ? m_codes.jump : m_codes.colorChange});
        out.insert(out.end(), {static_cast<unsigned char>(dx), static_cast<unsigned char>(dy)});
        m_x += dx;
        m_y += dy;
        m_body.minX = std::min<long>(m_body.minX, m_x);
        m_body.maxX = std::max<long>(m_body.maxX, m_x);
        m_body.minY = std::min<long>(m_body.minY, m_y);
        m_body.maxY = std::max<long>(m_body.maxY, m_y);
    }

    const PairCodes& m_codes;
    PairBody& m_body;
    int m_x = 0, m_y = 0; // file terms
};

} // namespace

PairBody EncodeBytePairs(const TevXArray<TevStitch>& stitches, const PairCodes& codes, bool split) {
    PairBody body;
    body.bytes.reserve(std::size_t(stitches.length()) * kPairSize + 16);
    PairWriter writer(codes, body);
    const int approach = split ? kStitchNormal : kStitchJump;
    for (int i = 0; i < stitches.length(); ++i) {
        const TevStitch& s = stitches[i];
        const int x = s.getPoint().x, y = s.getPoint().y;
        switch (s.getFlags()) {
        case kStitchJump:
            writer.MoveTo(x, y, kStitchJump, kStitchJump, true);
            break;
        case kStitchStopColor:
        case kStitchStop:
            writer.MoveTo(x, y, kStitchJump, kStitchJump, false);
            writer.ChangeColor();
            break;
        case kStitchBorerOn:
        case kStitchBorerOff:
            writer.MoveTo(x, y, kStitchJump, kStitchJump, false);
            break;
        default:
            writer.MoveTo(x, y, approach, kStitchNormal, true);
        }
    }
    return body;
}
