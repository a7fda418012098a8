#include "schiffli/core/saurer_file.h"

#include "schiffli/t15/t15_layout.h"

namespace {

// The balanced base-7 digit (-3..3) of a non-negative n.
constexpr int balancedDigit(int n) {
    return (n + 3) % 7 - 3;
}

struct Digits {
    signed char units, sevens, fortyNines;
};

struct DigitTable {
    Digits of[kT15MaxStep + 1];
};

// Every record splits two components, so the split of each magnitude the
// tape carries is a table.
constexpr DigitTable MakeDigitTable() {
    DigitTable t{};
    for (int m = 0; m <= kT15MaxStep; ++m) {
        const int u = balancedDigit(m);
        const int s = balancedDigit((m - u) / 7);
        const int f = ((m - u) / 7 - s) / 7;
        t.of[m] = {static_cast<signed char>(u), static_cast<signed char>(s),
                   static_cast<signed char>(f)};
    }
    return t;
}

constexpr DigitTable kDigits = MakeDigitTable();

unsigned digitCode(short multiple, int weight) {
    return kT15DigitCode[multiple / weight + 3];
}

// The three digit codes, units lowest.
unsigned fieldCodes(short units, short sevens, short fortyNines) {
    return digitCode(units, 1) | digitCode(sevens, 7) << kT15DigitBits |
           digitCode(fortyNines, 49) << 2 * kT15DigitBits;
}

struct Mirror9 {
    unsigned short word[1u << kT15ComponentBits];
};

// Every record mirrors its x word twice, so the mirror is a table.
constexpr Mirror9 MakeMirror9() {
    Mirror9 t{};
    for (unsigned w = 0; w < (1u << kT15ComponentBits); ++w)
        for (int i = 0; i < kT15ComponentBits; ++i)
            t.word[w] = static_cast<unsigned short>(t.word[w] |
                                                    (w >> i & 1u) << (kT15ComponentBits - 1 - i));
    return t;
}

constexpr Mirror9 kMirror9 = MakeMirror9();

unsigned reverse9(unsigned word) {
    return kMirror9.word[word & ((1u << kT15ComponentBits) - 1)];
}

} // namespace

// A component the tape cannot carry (beyond +-171) is written as no step.
void CSaurerFile::SetT15Coord(short v, short& units, short& sevens, short& fortyNines) {
    units = sevens = fortyNines = 0;
    const int m = v < 0 ? -v : v;
    if (m > kT15MaxStep)
        return;
    const Digits& d = kDigits.of[m];
    const int sign = v < 0 ? -1 : 1;
    units = static_cast<short>(sign * d.units);
    sevens = static_cast<short>(sign * 7 * d.sevens);
    fortyNines = static_cast<short>(sign * 49 * d.fortyNines);
}

// The x word lists its holes from the other edge of the tape: the units code
// in the top three bits, each code with its bits mirrored.
void CSaurerFile::SetT15XCoord(short units, short sevens, short fortyNines, unsigned short& word) {
    word = static_cast<unsigned short>(reverse9(fieldCodes(units, sevens, fortyNines)));
}

void CSaurerFile::SetT15YCoord(short units, short sevens, short fortyNines, unsigned short& word) {
    word = static_cast<unsigned short>(fieldCodes(units, sevens, fortyNines));
}

void CSaurerFile::SaveT15Coord(T15Record& record, short dx, short dy) {
    short u = 0, s = 0, f = 0;
    unsigned short xWord = 0, yWord = 0;
    SetT15Coord(dx, u, s, f);
    SetT15XCoord(u, s, f, xWord);
    SetT15Coord(dy, u, s, f);
    SetT15YCoord(u, s, f, yWord);
    T15PackCoord(reverse9(xWord), yWord, record.bytes + 1);
}
