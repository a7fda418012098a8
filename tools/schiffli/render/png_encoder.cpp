#include "tools/schiffli/render/png_encoder.h"

#include <zlib.h>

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

class Deflater {
public:
    explicit Deflater(std::ostream& out) : m_out(out), m_buffer(kChunkBytes) {
        m_ok = deflateInit(&m_z, Z_BEST_SPEED) == Z_OK;
    }
    ~Deflater() { deflateEnd(&m_z); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Ok() const { return m_ok && m_out; }

    // Feeds bytes in, and with finish ends the stream; an IDAT chunk goes
    // out whenever the buffer fills, and at the end.
    void Add(unsigned char* data, std::size_t n, bool finish) {
        m_z.next_in = data;
        m_z.avail_in = uInt(n);
        while (m_ok) {
            m_z.next_out = m_buffer.data() + m_filled;
            m_z.avail_out = uInt(m_buffer.size() - m_filled);
            const int status = deflate(&m_z, finish ? Z_FINISH : Z_NO_FLUSH);
            m_filled = m_buffer.size() - m_z.avail_out;
            m_ok = status != Z_STREAM_ERROR;
            const bool full = m_filled == m_buffer.size();
            // Without finish, deflate stops early only for want of room.
            const bool done = finish ? status == Z_STREAM_END : !full;
            if (full || (done && finish && m_filled)) {
                WriteChunk(m_out, "IDAT", m_buffer.data(), m_filled);
                m_filled = 0;
            }
            if (done)
                return;
        }
    }

private:
    std::ostream& m_out;
    z_stream m_z{};
    std::vector<unsigned char> m_buffer;
    std::size_t m_filled = 0;
    bool m_ok = false;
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
    {
        Deflater deflater(out);
        for (int y = 0; y < height && deflater.Ok(); ++y) {
            UnpremultiplyRow(pixels + std::ptrdiff_t(y) * stride, width, row.data());
            deflater.Add(row.data(), row.size(), y + 1 == height);
        }
        if (!deflater.Ok()) {
            error = out ? "cannot compress the picture" : "cannot write the picture";
            return false;
        }
    }
    WriteChunk(out, "IEND", nullptr, 0);
    return bool(out);
}
