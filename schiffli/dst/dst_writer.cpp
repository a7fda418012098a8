#include "schiffli/dst/dst_writer.h"

#include "schiffli/core/stitch_type.h"
#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_record.h"

#include <algorithm>
#include <cstdlib>

namespace {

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
        const int longest = std::max(std::abs(dx), std::abs(dy));
        if (longest == 0 && !always)
            return;
        if (longest <= kDstMaxMove)
            return Put({dx, dy, lastKind});
        const int steps = (longest + kDstMaxMove - 1) / kDstMaxMove;
        int doneX = 0, doneY = 0;
        for (int i = 1; i <= steps; ++i) {
            const int endX = StepEnd(dx, i, steps), endY = StepEnd(dy, i, steps);
            Put({endX - doneX, endY - doneY, i == steps ? lastKind : kind});
            doneX = endX;
            doneY = endY;
        }
    }

    void ChangeColor() {
        Put({0, 0, DstRecordKind::kColorChange});
        ++m_header.colorCount;
    }

    DstHeader Finish(const std::string& label) {
        Put({0, 0, DstRecordKind::kEnd});
        m_out.resize(m_end);
        m_header.label = label;
        m_header.lastX = m_x;
        m_header.lastY = m_y;
        return m_header;
    }

private:
    // Where step i of n along d ends, rounded towards zero, so that the
    // steps differ by at most one and add up to d exactly.
    static int StepEnd(int d, int i, int n) {
        const long long v = static_cast<long long>(std::abs(d)) * i / n;
        return static_cast<int>(d < 0 ? -v : v);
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

std::vector<unsigned char> EncodeDst(const TevXArray<TevStitch>& stitches,
                                     const std::string& label, DstLongStitch longStitch) {
    // One record a stitch, and the end record, is all most designs take; a
    // long move or a stop takes a few more.
    std::vector<unsigned char> out(kDstHeaderSize +
                                   (std::size_t(stitches.length()) + 16) * kDstRecordSize * 5 / 4);
    DstRecordWriter writer(out, kDstHeaderSize);
    const DstRecordKind approach =
        longStitch == DstLongStitch::Travel ? DstRecordKind::kJump : DstRecordKind::kStitch;
    for (int i = 0; i < stitches.length(); ++i) {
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
