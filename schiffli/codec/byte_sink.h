#ifndef SCHIFFLI_CODEC_BYTE_SINK_H
#define SCHIFFLI_CODEC_BYTE_SINK_H

#include "schiffli/platform/mem_file.h"

#include <cstddef>
#include <cstring>

// Where a writer puts a file's bytes: a window of memory that it fills and
// that is handed on each time it is full, so that a file need not be whole in
// memory to be written. Finish hands on the rest.
class ByteSink {
public:
    ByteSink() = default;
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;
    virtual ~ByteSink() = default;

    void Write(const void* src, std::size_t n) {
        if (n == 0)
            return;
        if (n > std::size_t(m_end - m_next))
            MakeRoom(n);
        std::memcpy(m_next, src, n);
        m_next += n;
    }

    // The bytes written so far.
    std::size_t Length() const { return m_handedOn + std::size_t(m_next - m_window); }

    // About n bytes are to come.
    virtual void Expect(std::size_t n) = 0;
    // Puts n bytes over the first ones written, for a header that counts
    // what follows it.
    virtual void Rewrite(const void* src, std::size_t n) = 0;
    virtual void Finish() = 0;

protected:
    // Room for n bytes more at m_next: the window handed on or grown.
    virtual void MakeRoom(std::size_t n) = 0;

    unsigned char* m_window = nullptr;
    unsigned char* m_next = nullptr;
    unsigned char* m_end = nullptr;
    std::size_t m_handedOn = 0; // the bytes before the window
};

// The whole file at the end of a memory file, which stands at its end once
// finished.
class MemFileSink : public ByteSink {
public:
    explicit MemFileSink(CMemFile& mem) : m_mem(mem), m_start(mem.GetLength()) {}

    void Expect(std::size_t n) override {
        if (n > std::size_t(m_end - m_next))
            Room(n);
    }
    void Rewrite(const void* src, std::size_t n) override { std::memcpy(m_window, src, n); }
    void Finish() override {
        m_mem.Resize(m_start + Length());
        m_mem.SeekToEnd();
    }

private:
    void MakeRoom(std::size_t n) override {
        const std::size_t size = std::size_t(m_end - m_window);
        Room(size > n ? size : n);
    }

    // Room for n bytes more than written, what was written kept.
    void Room(std::size_t n) {
        const std::size_t used = Length();
        m_window = m_mem.Resize(m_start + used + n) + m_start;
        m_next = m_window + used;
        m_end = m_next + n;
    }

    CMemFile& m_mem;
    const std::size_t m_start; // where the file begins in the memory file
};

#endif
