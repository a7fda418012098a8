#include "tools/schiffli/examine/dst_examine.h"

#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_record.h"
#include "tools/schiffli/examine/record_dump.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

const char* KindName(DstRecordKind kind) {
    switch (kind) {
    case DstRecordKind::kJump:
        return "jump";
    case DstRecordKind::kColorChange:
        return "colour change";
    case DstRecordKind::kEnd:
        return "end";
    default:
        return "stitch";
    }
}

// Each header field as it stands, up to its CR, in printable characters.
void DumpHeader(const unsigned char* header, std::ostream& out) {
    for (const DstHeaderPiece& piece : DstHeaderPieces(header)) {
        if (std::all_of(header + piece.offset, header + piece.offset + piece.length,
                        [](unsigned char c) { return c == kDstHeaderPad; }))
            continue; // the padding of a header without its end-of-text byte
        std::string text;
        for (std::size_t i = piece.offset; i < piece.offset + piece.length; ++i)
            text += (header[i] >= 0x20 && header[i] < 0x7F) ? char(header[i]) : '.';
        out << piece.offset << "  " << text << "  header\n";
    }
}

} // namespace

// Offsets, bytes, what the record is and where the frame stands after it, in
// design terms as the other machine formats are listed.
bool DumpDst(std::istream& in, std::ostream& out, std::string& damage) {
    out << "offset  bytes  record  after\n";
    unsigned char header[kDstHeaderSize];
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (std::size_t(in.gcount()) < kDstHeaderSize) {
        out << "0  " << in.gcount() << " bytes, shorter than the " << kDstHeaderSize
            << "-byte DST header\n";
        damage = in.gcount() == 0 ? "the file is empty" : "too short for the DST header";
        return false;
    }
    DumpHeader(header, out);
    std::size_t offset = kDstHeaderSize;
    long x = 0, y = 0;
    int color = 0;
    unsigned char bytes[kDstRecordSize];
    for (;; offset += kDstRecordSize) {
        in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
        const std::size_t got = std::size_t(in.gcount());
        if (got < kDstRecordSize) {
            if (got > 0)
                WriteDumpLine(out, offset, bytes, got,
                              ByteCountText(got) + ", too few for a whole record; not read");
            damage = got > 0 ? "cut short: the last record, at " + std::to_string(offset) +
                                   ", has " + ByteCountText(got)
                             : "cut short: no end record before the end of the file at " +
                                   std::to_string(offset);
            return false;
        }
        const DstRecord r = DecodeDstRecord(bytes);
        out << offset << "  " << HexBytes(bytes, got) << "  ";
        if (r.kind == DstRecordKind::kEnd) {
            out << "end\n";
            return true;
        }
        x += r.dx;
        y += r.dy;
        if (r.kind == DstRecordKind::kColorChange)
            color = (color + 1) % kDstColorsPerCycle;
        out << KindName(r.kind) << " step (" << r.dx << ", " << -r.dy << ")  at (" << x << ", "
            << -y << ")  colour " << color << (r.strayBits ? "  unused bits set" : "") << '\n';
    }
}
