#include "schiffli/dst/dst_writer.h"

#include "schiffli/codec/long_move.h"
#include "schiffli/codec/stitch_type.h"
#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_record.h"

#include <algorithm>
#include <cstdint>

namespace {

// A stitch record's three bytes in one word, lowest byte first, with the
// fixed bits in the y half: the bytes of a short stitch in two loads.
struct DstMoveWords {
    std::uint32_t x[2 * kDstMaxMove + 1];
    std::uint32_t y[2 * kDstMaxMove + 1];
};

constexpr DstMoveWords MakeDstMoveWords() {
    DstMoveWords t{};
    for (int i = 0; i <= 2 * kDstMaxMove; ++i) {
        const unsigned char* x = kDstMoveBytes.x[i];
        const unsigned char* y = kDstMoveBytes.y[i];
        t.x[i] = x[0] | std::uint32_t(x[1]) << 8 | std::uint32_t(x[2]) << 16;
        t.y[i] = y[0] | std::uint32_t(y[1]) << 8 | std::uint32_t(y[2] | kDstFixedBits) << 16;
    }
    return t;
}

constexpr DstMoveWords kMoveWords = MakeDstMoveWords();

// A DST writer cuts a longer move in integers.
constexpr StepLimit kDstStepLimit{kDstMaxMove, MoveRounding::TowardZero};

// Builds the records and keeps the counts and extents the header reports,
// all in DST terms.
class DstRecordWriter {
public:
    // Records go to out behind its first `start` bytes; Finish cuts it to
    // what was written.
    DstRecordWriter(std::vector<unsigned char>& out, std::size_t start)
        : m_out(out), m_end(start) {}

    // Moves to the design point (x, y) in records of `kind`, cut into the
    // fewest equal steps that fit, the last of them of `lastKind`; a zero
    // move writes one record only when `always` is set.
    void MoveTo(int x, int y, DstRecordKind kind, bool always) { MoveTo(x, y, kind, kind, always); }

    void MoveTo(int x, int y, DstRecordKind kind, DstRecordKind lastKind, bool always) {
        const int dx = x - m_x, dy = -y - m_y;
        if (dx == 0 && dy == 0 && !always)
            return;
        CutMove(dx, dy, kDstStepLimit, [&](int sx, int sy, bool last) {
            Put({sx, sy, last ? lastKind : kind});
        });
    }

    // Stitches from `from` on that one record reaches each, the most of any
    // design, in a loop that keeps the position and extents in registers.
    // Returns the first stitch it leaves to MoveTo.
    int PutShortStitches(const TevStitch* stitches, int from, int count) {
        const unsigned char* limit = m_out.data() + m_out.size() - kDstRecordSize;
        unsigned char* out = m_out.data() + m_end;
        int x = m_x, y = m_y, lowX = m_x, highX = m_x, lowY = m_y, highY = m_y;
        int i = from;
        for (; i < count && out <= limit; ++i) {
            const TevStitch& stitch = stitches[i];
            const int nx = stitch.getPoint().x, ny = -stitch.getPoint().y;
            if (!OneRecordStitch(stitch.getFlags()) || kDstStepLimit.TooLong(nx - x, ny - y))
                break;
            const std::uint32_t record =
                kMoveWords.x[nx - x + kDstMaxMove] | kMoveWords.y[ny - y + kDstMaxMove];
            out[0] = static_cast<unsigned char>(record);
            out[1] = static_cast<unsigned char>(record >> 8);
            out[2] = static_cast<unsigned char>(record >> 16);
            out += kDstRecordSize;
            x = nx;
            y = ny;
            lowX = std::min(lowX, x);
            highX = std::max(highX, x);
            lowY = std::min(lowY, y);
            highY = std::max(highY, y);
        }
        m_header.stitchCount += i - from;
        m_end = std::size_t(out - m_out.data());
        m_x = x;
        m_y = y;
        m_header.maxX = std::max<long>(m_header.maxX, highX);
        m_header.minX = std::max<long>(m_header.minX, -lowX);
        m_header.maxY = std::max<long>(m_header.maxY, highY);
        m_header.minY = std::max<long>(m_header.minY, -lowY);
        return i;
    }

    void ChangeColor() {
        Put({0, 0, DstRecordKind::kColorChange});
        ++m_header.colorCount;
    }

    DstHeader Finish(const std::string& label) {
        Put({0, 0, DstRecordKind::kEnd});
        ++m_header.stitchCount; // as the files of other software count
        m_out.resize(m_end);
        m_header.label = label;
        m_header.lastX = m_x;
        m_header.lastY = m_y;
        return m_header;
    }

private:
    // The types EncodeDst writes as stitch records, the one record of a
    // short move.
    static bool OneRecordStitch(unsigned char type) {
        switch (type) {
        case kStitchJump:
        case kStitchStopColor:
        case kStitchStop:
        case kStitchBorerOn:
        case kStitchBorerOff:
            return false;
        default:
            return true;
        }
    }

    void Put(const DstRecord& record) {
        if (m_out.size() - m_end < kDstRecordSize)
            m_out.resize(m_out.size() * 2);
        EncodeDstRecord(record, m_out.data() + m_end);
        m_end += kDstRecordSize;
        if (record.kind == DstRecordKind::kEnd)
            return;
        ++m_header.stitchCount;
        m_x += record.dx;
        m_y += record.dy;
        m_header.maxX = std::max<long>(m_header.maxX, m_x);
        m_header.minX = std::max<long>(m_header.minX, -m_x);
        m_header.maxY = std::max<long>(m_header.maxY, m_y);
        m_header.minY = std::max<long>(m_header.minY, -m_y);
    }

    std::vector<unsigned char>& m_out;
    std::size_t m_end;
    DstHeader m_header;
    int m_x = 0, m_y = 0;
};

} // namespace

std::vector<unsigned char> EncodeDst(const TevXArray<TevStitch>& stitches, const std::string& label,
                                     LongStitch longStitch) {
    // One record a stitch, and the end record, is all most designs take; a
    // long move or a stop takes a few more.
    std::vector<unsigned char> out(kDstHeaderSize +
                                   (std::size_t(stitches.length()) + 16) * kDstRecordSize * 5 / 4);
    DstRecordWriter writer(out, kDstHeaderSize);
    const DstRecordKind approach =
        longStitch == LongStitch::Travel ? DstRecordKind::kJump : DstRecordKind::kStitch;
    const int count = stitches.length();
    for (int i = 0; (i = writer.PutShortStitches(stitches.data(), i, count)) < count; ++i) {
        const TevStitch& stitch = stitches[i];
        const int x = stitch.getPoint().x, y = stitch.getPoint().y;
        switch (stitch.getFlags()) {
        case kStitchJump:
            writer.MoveTo(x, y, DstRecordKind::kJump, true);
            break;
        case kStitchStopColor:
        case kStitchStop:
            writer.MoveTo(x, y, DstRecordKind::kJump, false);
            writer.ChangeColor();
            break;
        case kStitchBorerOn:
        case kStitchBorerOff:
            writer.MoveTo(x, y, DstRecordKind::kJump, false);
            break;
        default:
            writer.MoveTo(x, y, approach, DstRecordKind::kStitch, true);
        }
    }
    const DstHeaderBytes header = FormatDstHeader(writer.Finish(label));
    std::copy(header.begin(), header.end(), out.begin());
    return out;
}
