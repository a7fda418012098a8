#include "tools/schiffli/render/png_encoder.h"

#include "tools/schiffli/render/deflate_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkBytes = 1 << 16;
constexpr unsigned char kColorTypeRgba = 6;

void PutBigEndian(unsigned char* out, std::uint32_t v) {
    out[0] = static_cast<unsigned char>(v >> 24);
    out[1] = static_cast<unsigned char>(v >> 16);
    out[2] = static_cast<unsigned char>(v >> 8);
    out[3] = static_cast<unsigned char>(v);
}

void WriteChunk(std::ostream& out, const char* type, const unsigned char* data, std::size_t n) {
    unsigned char head[8];
    PutBigEndian(head, std::uint32_t(n));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (n) // given no bytes, crc32 starts over
        crc = crc32(crc, data, uInt(n));
    unsigned char tail[4];
    PutBigEndian(tail, std::uint32_t(crc));
    out.write(reinterpret_cast<const char*>(head), 8);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(n));
    out.write(reinterpret_cast<const char*>(tail), 4);
}

// One row as PNG wants it: filter byte 0, then straight RGBA.
void UnpremultiplyRow(const unsigned char* row, int width, unsigned char* out) {
    *out++ = 0;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t v = pixels[x];
        const unsigned a = v >> 24;
        const unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        if (a == 255) {
            out[0] = static_cast<unsigned char>(r);
            out[1] = static_cast<unsigned char>(g);
            out[2] = static_cast<unsigned char>(b);
        } else if (a == 0) {
            out[0] = out[1] = out[2] = 0;
        } else {
            out[0] = static_cast<unsigned char>((r * 255 + a / 2) / a);
            out[1] = static_cast<unsigned char>((g * 255 + a / 2) / a);
            out[2] = static_cast<unsigned char>((b * 255 + a / 2) / a);
        }
        out[3] = static_cast<unsigned char>(a);
    }
}

// IDAT chunks of kChunkBytes of the compressed stream each, the last one
// holding what is left.
class ImageData {
public:
    explicit ImageData(std::ostream& out) : m_out(out) { m_pending.reserve(kChunkBytes); }

    void Add(const unsigned char* data, std::size_t n) {
        while (n) {
            const std::size_t take = std::min(n, kChunkBytes - m_pending.size());
            m_pending.insert(m_pending.end(), data, data + take);
            data += take;
            n -= take;
            if (m_pending.size() == kChunkBytes)
                Flush();
        }
    }
    void Flush() {
        if (!m_pending.empty())
            WriteChunk(m_out, "IDAT", m_pending.data(), m_pending.size());
        m_pending.clear();
    }

private:
    std::ostream& m_out;
    std::vector<unsigned char> m_pending;
};

} // namespace

bool EncodePng(const unsigned char* pixels, int width, int height, int stride, std::ostream& out,
               std::string& error) {
    out.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    unsigned char header[13] = {};
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header + 4, std::uint32_t(height));
    header[8] = 8; // bits per channel
    header[9] = kColorTypeRgba;
    WriteChunk(out, "IHDR", header, sizeof header);
    std::vector<unsigned char> row(1 + std::size_t(width) * 4);
    ImageData data(out);
    DeflateStream deflater(
        Z_BEST_SPEED, [&data](const unsigned char* bytes, std::size_t n) { data.Add(bytes, n); });
    for (int y = 0; y < height && out; ++y) {
        UnpremultiplyRow(pixels + std::ptrdiff_t(y) * stride, width, row.data());
        deflater.Add(row.data(), row.size());
    }
    if (!deflater.Finish() || !out) {
        error = out ? "cannot compress the picture" : "cannot write the picture";
        return false;
    }
    data.Flush();
    WriteChunk(out, "IEND", nullptr, 0);
    return bool(out);
}
