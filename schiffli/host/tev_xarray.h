#ifndef SCHIFFLI_HOST_TEV_XARRAY_H
#define SCHIFFLI_HOST_TEV_XARRAY_H

#include "schiffli/host/large_block.h"

#include <cstddef>
#include <vector>

// The host's ordered array. A full array grows to 32 elements the first time
// and doubles after that.
template <typename T> class TevXArray {
public:
    TevXArray() = default;
    TevXArray(const TevXArray&) = default;
    TevXArray& operator=(const TevXArray&) = default;
    // Declared, since the virtual destructor would otherwise turn moves into copies.
    TevXArray(TevXArray&&) noexcept = default;
    TevXArray& operator=(TevXArray&&) noexcept = default;
    virtual ~TevXArray() = default;

    virtual bool operator==(const TevXArray& o) const {
        return this == &o || m_items == o.m_items;
    }
    virtual bool operator!=(const TevXArray& o) const { return !(*this == o); }

    int length() const { return static_cast<int>(m_items.size()); }
    int capacity() const { return static_cast<int>(m_items.capacity()); }

    T& operator[](int i) { return m_items[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }

    T& add(const T& item) {
        if (m_items.size() == m_items.capacity())
            m_items.reserve(m_items.empty() ? 32 : m_items.capacity() * 2);
        m_items.push_back(item);
        return m_items.back();
    }

    void remove(int i) { m_items.erase(m_items.begin() + i); }

    // Empties the array and releases its storage.
    void reset() { Items().swap(m_items); }

    // Empties the array but keeps its storage for reuse.
    void clear() { m_items.clear(); }

    void reserve(int n) {
        if (n > 0)
            m_items.reserve(static_cast<std::size_t>(n));
    }

    T* data() { return m_items.data(); }
    const T* data() const { return m_items.data(); }

private:
    using Items = std::vector<T, LargeBlockAllocator<T>>;
    Items m_items;
};

#endif
