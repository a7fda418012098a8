// Runs once, in the plain Linux build; the peak memory comes from getrusage.
#if !defined(_WIN32)

#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"

#include <iostream>
#include <sys/resource.h>

namespace {

constexpr int kStitches = 10'000'000;

// Ordinary stitches of 50 units, zigzagging right for 1000 stitches and then
// back: every point fits the 16-bit coordinates and every stitch is one
// machine step, so each comes back as one stitch.
TevCoord<short> pointAt(int i) {
    const int along = i % 2000 < 1000 ? i % 2000 : 1999 - i % 2000;
    return TevCoord<short>(short(along * 30), short(i % 2 ? 40 : 0));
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

INSTANTIATE_TEST_SUITE_P(MachineFormats, LargeDesignTest, ::testing::Values("t15", "pat"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

#endif
