#ifndef SCHIFFLI_PLATFORM_MEM_FILE_H
#define SCHIFFLI_PLATFORM_MEM_FILE_H

#include "schiffli/host/large_block.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

// A growable file in memory with a read/write position. Storage grows
// geometrically, so building a file stays linear in its size; a very large
// file lives in a block mapped on its own.
class CMemFile {
public:
    enum SeekFrom { begin, current, end };

    CMemFile() = default;
    CMemFile(const CMemFile&) = delete;
    CMemFile& operator=(const CMemFile&) = delete;
    ~CMemFile() { Release(); }

    void Write(const void* src, std::size_t n) {
        if (n == 0)
            return;
        const std::size_t stop = m_pos + n;
        if (stop > m_capacity)
            Grow(stop);
        std::memcpy(m_data + m_pos, src, n);
        m_pos = stop;
        if (stop > m_length)
            m_length = stop;
    }

    void WriteByte(unsigned char b) { Write(&b, 1); }

    // Reads up to n bytes from the position; returns how many were read.
    std::size_t Read(void* dst, std::size_t n) {
        const std::size_t left = m_pos < m_length ? m_length - m_pos : 0;
        // The whole count first: a record read of constant size then
        // compiles to a single move instead of a loop over bytes.
        if (n <= left) {
            if (n)
                std::memcpy(dst, m_data + m_pos, n);
            m_pos += n;
            return n;
        }
        if (left)
            std::memcpy(dst, m_data + m_pos, left);
        m_pos += left;
        return left;
    }

    // Moves the position; it never goes below 0 and may pass the end
    // (a write there fills the gap with zeros).
    void Seek(long long offset, SeekFrom from) {
        long long base = from == begin ? 0 : from == current ? (long long)m_pos : (long long)m_length;
        long long p = base + offset;
        m_pos = p < 0 ? 0 : static_cast<std::size_t>(p);
        if (m_pos > m_length && m_pos > m_capacity)
            Grow(m_pos);
        if (m_pos > m_length) {
            std::memset(m_data + m_length, 0, m_pos - m_length);
            m_length = m_pos;
        }
    }
    void SeekToBegin() { m_pos = 0; }
    void SeekToEnd() { m_pos = m_length; }

    std::size_t GetPosition() const { return m_pos; }
    std::size_t GetLength() const { return m_length; }

    // The content, GetLength() bytes.
    const unsigned char* Data() const { return m_data; }

    // Makes room for n bytes in all.
    void Reserve(std::size_t n) {
        if (n > m_capacity)
            Grow(n);
    }

    // Sets the length to n bytes and returns the storage to fill them;
    // the position goes to the start.
    unsigned char* Resize(std::size_t n) {
        // Exactly n: a file read whole does not grow, and memory beyond it
        // would only push the caller's next blocks onto fresh pages.
        if (n > m_capacity)
            SetCapacity(n);
        m_length = n;
        m_pos = 0;
        return m_data;
    }

    void Close() {
        Release();
        m_data = nullptr;
        m_capacity = m_length = m_pos = 0;
    }

private:
    void Grow(std::size_t need) {
        std::size_t cap = m_capacity ? m_capacity : 1024;
        while (cap < need)
            cap = cap * 2 > cap ? cap * 2 : need;
        SetCapacity(cap);
    }

    void SetCapacity(std::size_t cap) {
        if (IsLargeBlock(cap)) {
            auto* p = static_cast<unsigned char*>(AllocateLargeBlock(cap));
            if (m_length)
                std::memcpy(p, m_data, m_length);
            Release();
            m_data = p;
        } else {
            void* p = std::realloc(m_data, cap);
            if (!p)
                throw std::bad_alloc();
            m_data = static_cast<unsigned char*>(p);
        }
        m_capacity = cap;
    }

    void Release() {
        if (IsLargeBlock(m_capacity))
            FreeLargeBlock(m_data, m_capacity);
        else
            std::free(m_data);
    }

    unsigned char* m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_length = 0;
    std::size_t m_pos = 0;
};

#endif
