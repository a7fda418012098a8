#include "tools/schiffli/machine/needle_repeat.h"

#include "tools/schiffli/machine/needle_runs.h"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Two lengths this close are one: a hundredth of a millimetre is what every
// repeat is written to.
constexpr double kSameMm = 0.005;

// How many multiples of a gauge are searched for one of whole quarters: a
// repeat of more needles is far wider than any frame travels.
constexpr std::uint32_t kQuarterSearch = 64;

std::string ordinal(std::uint32_t n) {
    return n == 1 ? "" : NeedleOrdinal(n) + " ";
}

std::string distanceText(std::uint32_t gap, double gaugeMm) {
    const double mm = gap * gaugeMm;
    const std::string label = QuartersLabel(mm);
    return label.empty() ? MillimetreText(mm) : label + ", " + MillimetreText(mm);
}

} // namespace

double QuartersToMm(double quarters) {
    return quarters / 4 * kFourQuartersMm;
}

std::optional<std::uint32_t> ParseQuarters(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos || text.substr(slash) != "/4" || slash == 0 || slash > 6)
        return std::nullopt;
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < slash; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        n = n * 10 + std::uint32_t(text[i] - '0');
    }
    if (n == 0)
        return std::nullopt;
    return n;
}

std::string QuartersLabel(double mm) {
    const double quarters = mm / kFourQuartersMm * 4;
    const double whole = std::round(quarters);
    if (whole < 1 || std::fabs(QuartersToMm(whole) - mm) >= kSameMm)
        return {};
    return std::to_string(static_cast<long long>(whole)) + "/4";
}

std::uint32_t RepeatNeedles(std::uint32_t quarters, double gaugeMm) {
    const double mm = QuartersToMm(quarters);
    const double needles = std::round(mm / gaugeMm);
    return needles >= 1 && std::fabs(needles * gaugeMm - mm) < kSameMm ? std::uint32_t(needles)
                                                                        : 0;
}

std::vector<std::uint32_t> MachineQuarters(double gaugeMm, std::uint32_t needles,
                                           std::size_t most) {
    std::uint32_t first = 0;
    for (std::uint32_t k = 1; k <= kQuarterSearch && k <= std::max(needles, 1u) && !first; ++k)
        if (!QuartersLabel(k * gaugeMm).empty())
            first = k;
    std::vector<std::uint32_t> quarters;
    for (std::uint32_t k = first; first && quarters.size() < most; k += first)
        quarters.push_back(std::uint32_t(std::lround(k * gaugeMm / kFourQuartersMm * 4)));
    return quarters;
}

std::string MachineGaugeText(double gaugeMm) {
    const std::string quarters = QuartersLabel(gaugeMm);
    return quarters.empty() ? "machine of " + MillimetreText(gaugeMm) + " gauge"
                            : quarters + " machine";
}

std::string NeedleOrdinal(std::uint32_t n) {
    const char* suffix = "th";
    if (n % 100 < 11 || n % 100 > 13)
        suffix = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

std::string MillimetreText(double mm) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f mm", mm);
    return text;
}

double RoundedMm(double mm) {
    return std::round(mm * 100) / 100;
}

NeedleSummary SummarizeNeedles(const TevSaurerNeedlesPattern& pattern) {
    NeedleSummary s;
    s.needles = pattern.getNumberOfNeedles();
    ForEachSetBit(pattern, 0, s.needles, [&s](std::uint32_t n) {
        if (s.working++ == 0) {
            s.first = s.last = n;
            return;
        }
        const std::uint32_t gap = n - s.last;
        if (s.working == 2 || gap < s.closestGap) {
            s.closestGap = gap;
            s.closestLeft = s.last;
        }
        if (gap > s.widestGap)
            s.widestGap = gap;
        s.last = n;
    });
    return s;
}

std::string DescribeRepeat(const NeedleSummary& s, double gaugeMm) {
    if (s.working == 0)
        return "no working needle";
    if (s.working == 1)
        return "one working needle, " + std::to_string(s.first);
    if (s.Regular())
        return "every " + ordinal(s.closestGap) + "needle from needle " + std::to_string(s.first) +
               " to " + std::to_string(s.last) + ": " + distanceText(s.closestGap, gaugeMm);
    char mm[64];
    std::snprintf(mm, sizeof mm, "%.2f to %.2f mm", s.closestGap * gaugeMm, s.widestGap * gaugeMm);
    return "irregular: working needles " + std::to_string(s.closestGap) + " to " +
           std::to_string(s.widestGap) + " needles apart (" + mm + "), the closest at needle " +
           std::to_string(s.closestLeft);
}
