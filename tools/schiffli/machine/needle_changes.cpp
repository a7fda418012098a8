#include "tools/schiffli/machine/needle_changes.h"

#include <cstring>
#include <functional>

namespace {

using Differs = std::function<bool(const TevSaurerNeedlesPattern&, const TevSaurerNeedlesPattern&)>;

bool sameBits(const TevSaurerNeedlesPattern& a, const TevSaurerNeedlesPattern& b) {
    return a.getNeedlesPatternSize() == b.getNeedlesPatternSize() &&
           std::memcmp(a.getNeedlesPattern(), b.getNeedlesPattern(), a.getNeedlesPatternSize()) ==
               0;
}

// "pattern 2 (and 3 more)" for the patterns where differs holds; empty if none.
std::string where(const NeedleData& written, const NeedleData& back, const Differs& differs,
                  std::size_t& first) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < written.patterns.size() && i < back.patterns.size(); ++i)
        if (differs(written.patterns[i], back.patterns[i]) && count++ == 0)
            first = i;
    if (count == 0)
        return {};
    return "pattern " + std::to_string(first) +
           (count > 1 ? " and " + std::to_string(count - 1) + " more" : "");
}

} // namespace

std::vector<std::string> DescribeNeedleChanges(const NeedleData& written, const NeedleData& back,
                                               bool keepsRecords) {
    std::vector<std::string> changes;
    if (written.patterns.size() != back.patterns.size())
        changes.push_back(std::to_string(written.patterns.size()) + " patterns written, " +
                          std::to_string(back.patterns.size()) + " read back");
    if (!keepsRecords && !written.records.empty())
        changes.push_back(written.records.size() == 1
                              ? "the machine record is not kept: the file holds patterns only"
                              : "the " + std::to_string(written.records.size()) +
                                    " machine records are not kept: the file holds patterns only");
    std::size_t i = 0;
    const std::string needles = where(
        written, back,
        [](const auto& a, const auto& b) { return a.getNumberOfNeedles() != b.getNumberOfNeedles(); },
        i);
    if (!needles.empty())
        changes.push_back(needles + ": " + std::to_string(written.patterns[i].getNumberOfNeedles()) +
                          " needles come back as " +
                          std::to_string(back.patterns[i].getNumberOfNeedles()));
    const std::string rapport = where(
        written, back, [](const auto& a, const auto& b) { return a.getRapport() != b.getRapport(); },
        i);
    if (!rapport.empty())
        changes.push_back(rapport + ": the rapport " +
                          std::to_string(written.patterns[i].getRapport()) + " comes back as " +
                          std::to_string(back.patterns[i].getRapport()) +
                          " (the file keeps 16 bits)");
    const std::string bits = where(
        written, back, [](const auto& a, const auto& b) { return !sameBits(a, b); }, i);
    if (!bits.empty() && needles.empty())
        changes.push_back(bits + ": the needle bits come back otherwise");
    return changes;
}
