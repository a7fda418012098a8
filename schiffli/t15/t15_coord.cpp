#include "schiffli/t15/t15_coord.h"

namespace {

// The balanced base-7 digit (-3..3) of a non-negative n.
int balancedDigit(int n) {
    return (n + 3) % 7 - 3;
}

unsigned digitCode(short multiple, int weight) {
    return kT15DigitCode[multiple / weight + 3];
}

// The three digit codes, units lowest.
unsigned fieldCodes(short units, short sevens, short fortyNines) {
    return digitCode(units, 1) | digitCode(sevens, 7) << kT15DigitBits |
           digitCode(fortyNines, 49) << 2 * kT15DigitBits;
}

unsigned reverse9(unsigned word) {
    unsigned out = 0;
    for (int i = 0; i < kT15ComponentBits; ++i)
        out |= (word >> i & 1u) << (kT15ComponentBits - 1 - i);
    return out;
}

} // namespace

// A component the tape cannot carry (beyond +-171) is written as no step.
void SetT15Coord(short v, short& units, short& sevens, short& fortyNines) {
    units = sevens = fortyNines = 0;
    const int m = v < 0 ? -v : v;
    if (m > kT15MaxStep)
        return;
    const int u = balancedDigit(m);
    const int s = balancedDigit((m - u) / 7);
    const int f = ((m - u) / 7 - s) / 7;
    const int sign = v < 0 ? -1 : 1;
    units = static_cast<short>(sign * u);
    sevens = static_cast<short>(sign * 7 * s);
    fortyNines = static_cast<short>(sign * 49 * f);
}

// The x word lists its holes from the other edge of the tape: the units code
// in the top three bits, each code with its bits mirrored.
void SetT15XCoord(short units, short sevens, short fortyNines, unsigned short& word) {
    word = static_cast<unsigned short>(reverse9(fieldCodes(units, sevens, fortyNines)));
}

void SetT15YCoord(short units, short sevens, short fortyNines, unsigned short& word) {
    word = static_cast<unsigned short>(fieldCodes(units, sevens, fortyNines));
}

namespace {

struct ComponentCodes {
    unsigned short x[2 * kT15MaxStep + 1];
    unsigned short y[2 * kT15MaxStep + 1];
};

// A component beyond the tape's reach is written as no step.
int codeIndex(short v) {
    return v < -kT15MaxStep || v > kT15MaxStep ? kT15MaxStep : v + kT15MaxStep;
}

} // namespace

void SaveT15Command(T15Record& record, unsigned char code) {
    record.bytes[0] = T15CommandByte(code);
}

// Every record encodes two components, so each of the 343 that the tape
// carries is worked out once, through the split and the words above.
void SaveT15Coord(T15Record& record, short dx, short dy) {
    static const ComponentCodes codes = [] {
        ComponentCodes t{};
        for (int v = -kT15MaxStep; v <= kT15MaxStep; ++v) {
            short u = 0, s = 0, f = 0;
            unsigned short xWord = 0, yWord = 0;
            SetT15Coord(static_cast<short>(v), u, s, f);
            SetT15XCoord(u, s, f, xWord);
            SetT15YCoord(u, s, f, yWord);
            t.x[v + kT15MaxStep] = static_cast<unsigned short>(reverse9(xWord));
            t.y[v + kT15MaxStep] = yWord;
        }
        return t;
    }();
    T15PackCoord(codes.x[codeIndex(dx)], codes.y[codeIndex(dy)], record.bytes + 1);
}
