/*
 * Checks the storage that large arrays live in, first through TevXArray and then, on Linux,
 * through the allocation functions themselves. The array tests fill it with stitches computed from
 * their index, so any lost or misplaced element can be told after growing, copying or moving. The
 * Linux tests ask the kernel about the mapping: its alignment, its advice for huge pages and
 * whether freeing gives back all of it.
 */
#include "schiffli/host/large_block.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#if defined(__linux__)
#include <filesystem>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Enough stitches that the array's storage is a large block.
constexpr int kLargeStitchCount = int(kLargeBlockBytes / sizeof(TevStitch)) + 1000;

// The index is spread over both coordinates, so stitches further apart than 16 bits can count
// still differ: 65537 gives the point (1, 1) and, cut to a byte, colour 7.
TevStitch StitchAt(int i) {
    TevStitch s;
    s.setPoint(TevCoord<short>(short(i), short(i >> 16)));
    s.setColor(static_cast<unsigned char>(i * 7));
    return s;
}

// Stops at the first wrong stitch, so a broken copy gives one message and not one for each
// element. A failure returns from this helper only; the calling test goes on.
void ExpectStitches(const TevXArray<TevStitch>& a, int n) {
    ASSERT_EQ(a.length(), n);
    for (int i = 0; i < n; ++i)
        if (a[i] != StitchAt(i))
            FAIL() << "stitch " << i << " of " << n;
}

TEST(LargeBlockTest, ArrayGrowsIntoALargeBlockAndCopiesIt) {
    TevXArray<TevStitch> a;
    for (int i = 0; i < kLargeStitchCount; ++i)
        a.add(StitchAt(i));
    ExpectStitches(a, kLargeStitchCount);

    TevXArray<TevStitch> copy = a;
    ExpectStitches(copy, kLargeStitchCount);
    copy[kLargeStitchCount - 1].setColor(1);
    EXPECT_TRUE(copy != a);
    EXPECT_EQ(a[kLargeStitchCount - 1], StitchAt(kLargeStitchCount - 1));

    const TevStitch* storage = a.data();
    TevXArray<TevStitch> moved = std::move(a);
    EXPECT_EQ(moved.data(), storage);
    moved.reset();
    EXPECT_EQ(moved.capacity(), 0);
}

TEST(LargeBlockTest, ReservedLargeArrayIsUsableToItsLastElement) {
    TevXArray<TevStitch> a;
    a.reserve(kLargeStitchCount);
    for (int i = 0; i < kLargeStitchCount; ++i)
        a.add(StitchAt(i));
    // The capacity is still the reserved count, so none of the adds had to grow the array.
    EXPECT_EQ(a.capacity(), kLargeStitchCount);
    ExpectStitches(a, kLargeStitchCount);
    a.clear();
    a.add(StitchAt(0));
    ExpectStitches(a, 1);
}

#if defined(__linux__)

bool Mapped(const void* page) {
    unsigned char resident = 0;
    // mincore fails with ENOMEM when the page is not mapped. Any other outcome counts as mapped,
    // so an unrelated error cannot pass for a freed page.
    return ::mincore(const_cast<void*>(page), 1, &resident) == 0 || errno != ENOMEM;
}

// The kernel's flags of the mapping that holds p ("hg": advised for huge pages).
std::string MappingFlags(const void* p) {
    std::ifstream smaps("/proc/self/smaps");
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        char dash = 0;
        // In smaps a header line "from-to" opens each mapping and its attribute lines follow. Only
        // a header changes inside, so the VmFlags line found belongs to the mapping around p; the
        // end address is exclusive.
        if (std::sscanf(line.c_str(), "%lx%c%lx", &from, &dash, &to) == 3 && dash == '-')
            inside = from <= address && address < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return "";
}

class MappedBlockTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(MappedBlockTest, IsAlignedAdvisedAndHandedBackWhole) {
    const std::size_t bytes = GetParam();
    ASSERT_TRUE(IsLargeBlock(bytes));
    auto* block = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePageBytes, 0u);
    // Touching the first and the last byte shows that the whole requested size can be used.
    block[0] = 1;
    block[bytes - 1] = 2;
    EXPECT_EQ(block[0] + block[bytes - 1], 3);
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
        // The blank in front makes the search match a flag that starts with "hg", not the end of
        // another one.
        EXPECT_NE(MappingFlags(block).find(" hg"), std::string::npos) << MappingFlags(block);
    }

    const std::size_t length = LargeBlockMapping(bytes);
    const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    FreeLargeBlock(block, bytes);
    // One probe for each huge page and one in the last page find a part that was left mapped. The
    // addresses are only handed to mincore and never read, as the block is already freed.
    for (std::size_t at = 0; at < length; at += kHugePageBytes)
        EXPECT_FALSE(Mapped(block + at)) << "offset " << at;
    EXPECT_FALSE(Mapped(block + length - page));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MappedBlockTest,
                         ::testing::Values(kLargeBlockBytes, kLargeBlockBytes + 1,
                                           kLargeBlockBytes + kHugePageBytes - 1,
                                           3 * kLargeBlockBytes + 12345));

// The limit counts bytes, while Maps takes elements: the rounded-down quotient stays below it and
// one more element passes it. For SIZE_MAX / 2 elements the byte count does not fit size_t, and
// the answer must still be false.
TEST(LargeBlockTest, OnlyBlocksFromTheThresholdAreMapped) {
    EXPECT_FALSE(IsLargeBlock(kLargeBlockBytes - 1));
    EXPECT_FALSE(LargeBlockAllocator<TevStitch>::Maps(kLargeBlockBytes / sizeof(TevStitch)));
    EXPECT_TRUE(LargeBlockAllocator<TevStitch>::Maps(kLargeBlockBytes / sizeof(TevStitch) + 1));
    EXPECT_FALSE(LargeBlockAllocator<TevStitch>::Maps(SIZE_MAX / 2));
}

#endif

} // namespace
