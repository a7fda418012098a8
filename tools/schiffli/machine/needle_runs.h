#ifndef SCHIFFLI_TOOLS_NEEDLE_RUNS_H
#define SCHIFFLI_TOOLS_NEEDLE_RUNS_H

#include "schiffli/schiffli.h"

#include <cstdint>
#include <functional>
#include <string>

// Needles as a compact text: "0-1006/2" is every second needle from 0 to
// 1006, "10-20" every needle from 10 to 20, "5" one needle; items are joined
// by commas, and no needle at all is the empty text. Needles are added one
// at a time in ascending order, so a pattern of any size is never held as a
// list.
class NeedleRunText {
public:
    void Add(std::uint32_t needle);
    std::string Text();

private:
    void emit(std::uint32_t first, std::uint32_t last, std::uint32_t step);
    void flush();

    std::string m_text;
    std::uint32_t m_first = 0, m_last = 0, m_step = 1, m_count = 0;
};

// One item of that text: first, first + step, ... up to last.
struct NeedleRun {
    std::uint32_t first = 0, last = 0, step = 1;
};

// Reads that text back: items may come in any order and overlap, spaces
// around them are allowed, and in "a-b/k" b need not be the last needle
// reached. Every needle must lie within [from, to). error tells the first
// fault.
bool ParseNeedleRuns(const std::string& text, std::uint64_t from, std::uint64_t to,
                     const std::function<void(const NeedleRun&)>& run, std::string& error);

// The bits the pattern's bytes hold: its needles and then its spare bits.
std::uint64_t BitCapacity(const TevSaurerNeedlesPattern& pattern);

// Calls visit for every set bit in [from, to), ascending; bits beyond the
// needles are the spare bits of the last byte.
void ForEachSetBit(const TevSaurerNeedlesPattern& pattern, std::uint64_t from, std::uint64_t to,
                   const std::function<void(std::uint32_t)>& visit);

// The working needles, and the set spare bits numbered on from the needles
// (a 9-needle pattern has the spare bits 9 to 15), as run texts.
std::string WorkingRuns(const TevSaurerNeedlesPattern& pattern);
std::string SpareRuns(const TevSaurerNeedlesPattern& pattern);

#endif
