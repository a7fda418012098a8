#include "schiffli/core/atomic_file_sink.h"

#include "schiffli/platform/atomic_file.h"

namespace {

// Large enough that a write and its start towards the disk cost little beside
// the bytes they carry; smaller windows measured slower.
constexpr std::size_t kWindowBytes = std::size_t(1024) << 10;

} // namespace

AtomicFileSink::AtomicFileSink(CAtomicFile& target)
    : m_target(target), m_storage(new unsigned char[kWindowBytes]), m_size(kWindowBytes) {
    m_window = m_next = m_storage.get();
    m_end = m_window + m_size;
}

void AtomicFileSink::HandOn() {
    const std::size_t used = std::size_t(m_next - m_window);
    if (!m_failed && used)
        m_failed = !m_target.WritePart(m_window, used);
    m_handedOn += used;
    m_next = m_window;
}

void AtomicFileSink::MakeRoom(std::size_t n) {
    HandOn();
    if (n <= m_size)
        return;
    m_storage.reset(new unsigned char[n]);
    m_size = n;
    m_window = m_next = m_storage.get();
    m_end = m_window + m_size;
}

void AtomicFileSink::Rewrite(const void* src, std::size_t n) {
    if (m_handedOn == 0)
        std::memcpy(m_window, src, n);
    else if (!m_failed)
        m_failed = !m_target.WriteAt(0, src, n);
}

void AtomicFileSink::Finish() {
    HandOn();
}
