#ifndef SCHIFFLI_TOOLS_QUICK_DIGITS_H
#define SCHIFFLI_TOOLS_QUICK_DIGITS_H

#include <climits>

// What QuickDigits gives when there is no number it reads.
constexpr int kNoQuickDigits = INT_MIN;

// An optional minus and one to five decimal digits at p, which then stands
// after them; kNoQuickDigits when there is no digit, and for a sixth digit,
// which the caller's general way reads. Seven bytes from p must be readable.
inline int QuickDigits(const char*& p) {
    const bool negative = *p == '-';
    p += negative;
    unsigned value = unsigned(*p - '0');
    if (value > 9)
        return kNoQuickDigits;
    const char* const first = p++;
    for (unsigned digit; (digit = unsigned(*p - '0')) <= 9; ++p) {
        if (p - first == 5)
            return kNoQuickDigits;
        value = value * 10 + digit;
    }
    return negative ? -int(value) : int(value);
}

#endif
