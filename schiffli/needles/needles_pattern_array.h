#ifndef SCHIFFLI_NEEDLES_NEEDLES_PATTERN_ARRAY_H
#define SCHIFFLI_NEEDLES_NEEDLES_PATTERN_ARRAY_H

#include "schiffli/export.h"
#include "schiffli/needles/needles_pattern.h"

#include <vector>

// The library holds the vector's instantiation, so hosts use the vector
// interface of an array across the library boundary. MinGW exports only the
// members defined outside the class, so hosts there instantiate the inline
// ones themselves.
#if !defined(_WIN32) || defined(SCHIFFLI_BUILDING)
extern template class SCHIFFLI_API std::vector<TevSaurerNeedlesPattern>;
#endif

// The needle patterns of a design, by value and in order, with their
// needle-pattern file (".NPF" beside the design): one 128-byte record per
// pattern, a 16-bit rapport and the first 1008 needles.
class SCHIFFLI_API TevSaurerNPArray : public std::vector<TevSaurerNeedlesPattern> {
public:
    TevSaurerNPArray();
    TevSaurerNPArray(const TevSaurerNPArray& other);
    TevSaurerNPArray& operator=(const TevSaurerNPArray& other);
    ~TevSaurerNPArray();

    // Replaces the contents by the patterns of the file named after path.
    // Once the file is open the array is replaced even when the import fails:
    // it then holds the whole records before the fault.
    bool imp(const wchar_t* path);
    // Writes the patterns to the file named after path, replacing it only
    // when complete. Fewer than two patterns are written as an all-off and
    // an all-on pattern; the array itself is never changed. Every pattern
    // needs at least 1001 needles.
    bool exp(const wchar_t* path);
};

#endif
