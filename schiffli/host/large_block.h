#ifndef SCHIFFLI_HOST_LARGE_BLOCK_H
#define SCHIFFLI_HOST_LARGE_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Storage for very large designs. A block that large is fresh memory on every
// call, so its cost is one page fault per page; on 2 MB pages that is a few
// hundred faults instead of tens of thousands.

// From here on a block is mapped on its own. The C library would keep some
// smaller freed blocks and hand them out again, but a design and the file it
// reads back from are fresh memory more often than not, and on 2 MB pages
// that is cheaper than what it keeps; below this a huge page would hold
// mostly nothing.
inline constexpr std::size_t kLargeBlockBytes = std::size_t(4) << 20;
inline constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;

#if defined(__linux__)

inline constexpr bool IsLargeBlock(std::size_t bytes) { return bytes >= kLargeBlockBytes; }

// Whole huge pages, so that the last one is a huge page too.
inline constexpr std::size_t LargeBlockMapping(std::size_t bytes) {
    return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
}

// Maps a block of at least kLargeBlockBytes on a huge-page boundary.
inline void* AllocateLargeBlock(std::size_t bytes) {
    if (bytes > SIZE_MAX / 2)
        throw std::bad_alloc();
    const std::size_t length = LargeBlockMapping(bytes);
    // One page more than needed, so that an aligned start lies inside; the
    // rest is handed back at once.
    void* raw = ::mmap(nullptr, length + kHugePageBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t block = (start + kHugePageBytes - 1) & ~std::uintptr_t(kHugePageBytes - 1);
    const std::size_t head = block - start;
    if (head)
        ::munmap(raw, head);
    ::munmap(reinterpret_cast<void*>(block + length), kHugePageBytes - head);
    // Only advice: where the kernel gives no huge pages, small ones still work.
    ::madvise(reinterpret_cast<void*>(block), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(block);
}

inline void FreeLargeBlock(void* block, std::size_t bytes) {
    ::munmap(block, LargeBlockMapping(bytes));
}

#else

// Without huge-page advice a mapping gains nothing over the C library.
inline constexpr bool IsLargeBlock(std::size_t) { return false; }
inline void* AllocateLargeBlock(std::size_t) { throw std::bad_alloc(); }
inline void FreeLargeBlock(void*, std::size_t) {}

#endif

// A standard allocator that maps large blocks and leaves the others to
// std::allocator. It holds no state, so a container keeps its layout.
template <typename T> struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    static bool Maps(std::size_t n) {
        return n <= std::size_t(PTRDIFF_MAX) / sizeof(T) && IsLargeBlock(n * sizeof(T));
    }

    T* allocate(std::size_t n) {
        if (Maps(n))
            return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (Maps(n))
            FreeLargeBlock(p, n * sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }

    template <typename U> bool operator==(const LargeBlockAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const LargeBlockAllocator<U>&) const { return false; }
};

#endif
