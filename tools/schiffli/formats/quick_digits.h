#ifndef SCHIFFLI_TOOLS_QUICK_DIGITS_H
#define SCHIFFLI_TOOLS_QUICK_DIGITS_H

#include <climits>

// What QuickDigits gives when there is no number it reads.
constexpr int kNoQuickDigits = INT_MIN;

// An optional minus and one to five decimal digits at p, which then stands
// after them, and digits at the first of them; kNoQuickDigits when there is
// no digit, and for a sixth digit, which the caller's general way reads.
// Seven bytes from p must be readable.
[[gnu::always_inline]] inline int QuickDigits(const char*& p, const char*& digits) {
    // A branch, not arithmetic, on the sign: the next value's position must
    // not wait for this one's bytes to load.
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    unsigned value = unsigned(*p - '0');
    if (value > 9)
        return kNoQuickDigits;
    digits = p++;
    for (unsigned digit; (digit = unsigned(*p - '0')) <= 9; ++p) {
        if (p - digits == 5)
            return kNoQuickDigits;
        value = value * 10 + digit;
    }
    return negative ? -int(value) : int(value);
}

#endif
