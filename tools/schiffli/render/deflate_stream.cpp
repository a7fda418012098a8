/*
 * Compresses data with zlib as it arrives and passes the output on through one reused buffer. Add
 * may be called repeatedly, then Finish once; a failure, even of deflateInit, stays in m_ok and
 * turns later calls into no-ops.
 */
#include "tools/schiffli/render/deflate_stream.h"

#include <utility>

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

} // namespace

DeflateStream::DeflateStream(int level, Sink sink)
    : m_sink(std::move(sink)), m_buffer(kBufferBytes) {
    m_ok = deflateInit(&m_z, level) == Z_OK;
}

DeflateStream::~DeflateStream() {
    deflateEnd(&m_z);
}

void DeflateStream::Add(const void* data, std::size_t n) {
    m_z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    m_z.avail_in = uInt(n);
    Run(Z_NO_FLUSH);
}

bool DeflateStream::Finish() {
    m_z.next_in = nullptr;
    m_z.avail_in = 0;
    Run(Z_FINISH);
    return m_ok;
}

// Without Z_FINISH, deflate stops short of its output room only when it has
// taken all its input.
void DeflateStream::Run(int flush) {
    while (m_ok) {
        m_z.next_out = m_buffer.data();
        m_z.avail_out = uInt(m_buffer.size());
        const int status = deflate(&m_z, flush);
        // Z_BUF_ERROR is no failure: it comes when the call before filled the buffer exactly and
        // nothing was left to write.
        m_ok = status != Z_STREAM_ERROR;
        const std::size_t filled = m_buffer.size() - m_z.avail_out;
        if (filled)
            m_sink(m_buffer.data(), filled);
        if (flush == Z_FINISH ? status == Z_STREAM_END : m_z.avail_out != 0)
            return;
    }
}
