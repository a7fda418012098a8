#ifndef SCHIFFLI_TOOLS_NEEDLE_REPEAT_H
#define SCHIFFLI_TOOLS_NEEDLE_REPEAT_H

#include "schiffli/schiffli.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A repeat is named in quarters of the French inch: 4/4 is 27.07 mm, the
// gauge of the usual machines; every second needle of those makes 8/4.
constexpr double kFourQuartersMm = 27.07;

// n/4 in millimetres.
double QuartersToMm(double quarters);

// "8/4" (any whole n above 0, over 4) to n; nothing when the text is not one.
std::optional<std::uint32_t> ParseQuarters(const std::string& text);

// "8/4" when mm is a whole number of quarters (to a hundredth of a
// millimetre), else empty.
std::string QuartersLabel(double mm);

// The repeats a machine makes are whole multiples of its gauge: every
// needle, every second one, ... Those a repeat n/4 can name are the multiples
// that are whole quarters too.

// The repeat n/4 as a number of needles of the gauge; 0 when it is none.
std::uint32_t RepeatNeedles(std::uint32_t quarters, double gaugeMm);

// The first `most` repeats n/4 that a machine of the gauge makes, as n;
// none when no multiple of the gauge up to `needles` is whole quarters.
std::vector<std::uint32_t> MachineQuarters(double gaugeMm, std::uint32_t needles,
                                           std::size_t most);

// "6/4 machine" for a gauge of whole quarters, else "machine of 25.40 mm
// gauge".
std::string MachineGaugeText(double gaugeMm);

// "7th needle" and the like: the ordinal of n, empty for 1.
std::string NeedleOrdinal(std::uint32_t n);

// Which needles of a pattern work and how far apart neighbouring ones are,
// in needles.
struct NeedleSummary {
    std::uint32_t needles = 0;
    std::uint32_t working = 0;
    std::uint32_t first = 0, last = 0; // working needles; meaningful when working > 0
    // Closest neighbours: the needle of the pair on the left and the gap.
    std::uint32_t closestLeft = 0, closestGap = 0;
    std::uint32_t widestGap = 0;
    // Every gap between neighbours is the same (at least two working needles).
    bool Regular() const { return working >= 2 && closestGap == widestGap; }
};

NeedleSummary SummarizeNeedles(const TevSaurerNeedlesPattern& pattern);

// "every 2nd needle from needle 0 to 1006: 8/4, 54.14 mm", "irregular: ...",
// "one working needle", "no working needle"; gauge in mm.
std::string DescribeRepeat(const NeedleSummary& summary, double gaugeMm);

// "54.14 mm" with two decimals.
std::string MillimetreText(double mm);

// mm rounded to hundredths, for JSON.
double RoundedMm(double mm);

#endif
