/*
 * Makes pattern arrays that differ from entry to entry by a fixed rule, and compares arrays in
 * full.
 */
#include "fuzz/needle_patterns.h"

TevSaurerNPArray SamplePatterns(int count, unsigned int needles) {
    TevSaurerNPArray patterns;
    for (int i = 0; i < count; ++i) {
        TevSaurerNeedlesPattern p(needles);
        p.setRapport(unsigned(i * 4 + 1));
        // Pattern i starts at needle i and steps by i + 2: pattern 1 has rapport 5 and sets
        // needles 1, 4, 7 and so on.
        for (unsigned int n = unsigned(i); n < needles; n += unsigned(i + 2))
            p.setNeedle(n, 1);
        patterns.push_back(p);
    }
    return patterns;
}

bool SamePatterns(const TevSaurerNPArray& a, const TevSaurerNPArray& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] || a[i].getRapport() != b[i].getRapport() ||
            a[i].getNumberOfNeedles() != b[i].getNumberOfNeedles())
            return false;
    return true;
}
