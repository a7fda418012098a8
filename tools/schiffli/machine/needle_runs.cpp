#include "tools/schiffli/machine/needle_runs.h"

#include "schiffli/platform/trim.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

// A decimal number of 32 bits, and nothing else.
bool number(const std::string& text, std::uint32_t& value) {
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    const unsigned long long parsed = std::stoull(text);
    if (parsed > std::numeric_limits<std::uint32_t>::max())
        return false;
    value = std::uint32_t(parsed);
    return true;
}

bool parseRun(const std::string& item, NeedleRun& run) {
    const std::size_t slash = item.find('/');
    const std::string span = item.substr(0, slash);
    const std::size_t dash = span.find('-');
    if (slash != std::string::npos &&
        (dash == std::string::npos ||
         !number(std::string(Trim(item.substr(slash + 1))), run.step) || run.step == 0))
        return false;
    if (!number(std::string(Trim(span.substr(0, dash))), run.first))
        return false;
    run.last = run.first;
    if (dash != std::string::npos && !number(std::string(Trim(span.substr(dash + 1))), run.last))
        return false;
    return run.last >= run.first;
}

std::string runsOf(const TevSaurerNeedlesPattern& pattern, std::uint64_t from, std::uint64_t to) {
    NeedleRunText runs;
    ForEachSetBit(pattern, from, to, [&runs](std::uint32_t bit) { runs.Add(bit); });
    return runs.Text();
}

} // namespace

void NeedleRunText::emit(std::uint32_t first, std::uint32_t last, std::uint32_t step) {
    if (!m_text.empty())
        m_text += ',';
    m_text += std::to_string(first);
    if (last != first)
        m_text += "-" + std::to_string(last);
    if (step > 1 && last != first)
        m_text += "/" + std::to_string(step);
}

// Two needles apart from each other read better as two items than as a run.
void NeedleRunText::flush() {
    if (m_count == 2 && m_step > 1) {
        emit(m_first, m_first, 1);
        emit(m_last, m_last, 1);
    } else if (m_count > 0) {
        emit(m_first, m_last, m_step);
    }
    m_count = 0;
}

void NeedleRunText::Add(std::uint32_t needle) {
    if (m_count >= 2 && needle - m_last == m_step) {
        m_last = needle;
        ++m_count;
        return;
    }
    if (m_count == 2 && m_step > 1) {
        emit(m_first, m_first, 1);
        m_first = m_last;
        m_count = 1;
    } else if (m_count >= 2) {
        flush();
    }
    if (m_count == 0) {
        m_first = m_last = needle;
        m_count = 1;
    } else {
        m_step = needle - m_first;
        m_last = needle;
        m_count = 2;
    }
}

std::string NeedleRunText::Text() {
    flush();
    return m_text;
}

bool ParseNeedleRuns(const std::string& text, std::uint64_t from, std::uint64_t to,
                     const std::function<void(const NeedleRun&)>& visit, std::string& error) {
    if (Trim(text).empty())
        return true;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item(Trim(text.substr(at, comma - at)));
        NeedleRun run;
        if (!parseRun(item, run)) {
            error = "'" + item + "' is not a number n, a range a-b or a range with a step a-b/k";
            return false;
        }
        if (run.first < from || run.last >= to) {
            error = "'" + item + "' is outside " +
                    (from < to ? std::to_string(from) + "-" + std::to_string(to - 1)
                               : std::string("the empty range"));
            return false;
        }
        visit(run);
        at = comma + 1;
    }
    return true;
}

std::uint64_t BitCapacity(const TevSaurerNeedlesPattern& pattern) {
    return std::uint64_t(8) * pattern.getNeedlesPatternSize();
}

void ForEachSetBit(const TevSaurerNeedlesPattern& pattern, std::uint64_t from, std::uint64_t to,
                   const std::function<void(std::uint32_t)>& visit) {
    const unsigned char* bytes = pattern.getNeedlesPattern();
    to = std::min(to, BitCapacity(pattern));
    for (std::uint64_t bit = from; bit < to; ++bit) {
        const unsigned char byte = bytes[bit / 8];
        if (byte == 0 && bit % 8 == 0 && bit + 8 <= to) {
            bit += 7; // a whole byte of needles off
            continue;
        }
        if (byte >> (bit % 8) & 1)
            visit(std::uint32_t(bit));
    }
}

std::string WorkingRuns(const TevSaurerNeedlesPattern& pattern) {
    return runsOf(pattern, 0, pattern.getNumberOfNeedles());
}

std::string SpareRuns(const TevSaurerNeedlesPattern& pattern) {
    return runsOf(pattern, pattern.getNumberOfNeedles(), BitCapacity(pattern));
}
