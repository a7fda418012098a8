// Runs once, in the plain Linux build; the peak memory comes from getrusage.
#if !defined(_WIN32)

#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"

#include <iostream>
#include <sys/resource.h>

namespace {

constexpr int kStitches = 10'000'000;

// Ordinary stitches of 40 units, up and down, stepping right and back again
// every 1000 stitches, so that every point fits the 16-bit coordinates.
TevCoord<short> pointAt(int i) {
    return TevCoord<short>(short(i % 1000 * 30), short(i % 2 ? 40 : 0));
}

long peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class LargeDesignTest : public TempDirTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LargeDesignTest, TenMillionStitchesWriteAndReadBack) {
    const std::string name = std::string("large.") + GetParam();
    CSaurerFile converter;
    {
        TevXArray<TevStitch> design;
        design.reserve(kStitches);
        TevStitch s;
        for (int i = 0; i < kStitches; ++i) {
            s.setPoint(pointAt(i));
            design.add(s);
        }
        ASSERT_EQ(converter.Save(WPath(name).c_str(), design), 1);
    }
    TevXArray<TevStitch> back;
    ASSERT_EQ(converter.Read(WPath(name).c_str(), back), 1);
    ASSERT_EQ(back.length(), kStitches);
    EXPECT_EQ(back[kStitches - 1].getPoint(), pointAt(kStitches - 1));
    std::cout << name << ": " << std::filesystem::file_size(Path(name)) / (1 << 20)
              << " MiB on disk, peak memory of the process " << peakMegabytes() << " MiB\n";
    RecordProperty("peak_memory_mib", int(peakMegabytes()));
}

INSTANTIATE_TEST_SUITE_P(MachineFormats, LargeDesignTest, ::testing::Values("pat"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

#endif
