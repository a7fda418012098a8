#include "tools/schiffli/formats/stitch_text.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Every stitch value is a 16-bit integer, so the length of each in decimal,
// sign included, is one look-up: the sizing pass costs a load per value.
struct DecimalLengths {
    unsigned char of[1 << 16] = {};

    constexpr DecimalLengths() {
        for (int v = -32768; v < 32768; ++v) {
            unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
            unsigned char n = v < 0 ? 2 : 1;
            for (; u >= 10; u /= 10)
                ++n;
            of[std::uint16_t(v)] = n;
        }
    }
};

constexpr DecimalLengths kLengths;

unsigned decimalLength(int v) {
    return kLengths.of[std::uint16_t(v)];
}

// The two digits of 0..99, as they stand in memory.
struct DigitPairs {
    std::uint16_t of[100] = {};

    constexpr DigitPairs() {
        for (unsigned i = 0; i < 100; ++i)
            of[i] = std::uint16_t(('0' + i / 10) | ('0' + i % 10) << 8);
    }
};

constexpr DigitPairs kPairs;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "digits are placed in memory order");

// A value of at most five digits, without a branch on its length: the five
// digits with leading zeros, moved down past the zeros, stored as one word.
// Each field has a copy of its own, so the test for one digit, the usual
// value of every field but a point's, is learnt field by field.
[[gnu::always_inline]] inline char* putNumber(char* at, int v) {
    if (unsigned(v) < 10) {
        *at = char('0' + v);
        return at + 1;
    }
    const unsigned length = decimalLength(v);
    const unsigned negative = v < 0;
    *at = '-';
    const unsigned u = negative ? 0u - unsigned(v) : unsigned(v);
    const unsigned rest = u % 10000;
    const std::uint64_t five = std::uint64_t('0' + u / 10000) |
                               std::uint64_t(kPairs.of[rest / 100]) << 8 |
                               std::uint64_t(kPairs.of[rest % 100]) << 24;
    const std::uint64_t digits = five >> (8 * (5 - (length - negative)));
    std::memcpy(at + negative, &digits, sizeof digits);
    return at + length;
}

// The whole block goes, in one move; only its size counts.
char* put(char* at, const StitchPiece& piece) {
    std::memcpy(at, piece.text, StitchPiece::kRoom);
    return at + piece.size;
}

std::size_t layoutLength(const StitchLayout& layout) {
    std::size_t n = layout.after.size;
    for (const StitchPiece& piece : layout.before)
        n += piece.size;
    return n;
}

template <std::size_t... K>
std::size_t numbersLength(const StitchValues& v, std::index_sequence<K...>) {
    return (decimalLength(v[K]) + ...);
}

template <std::size_t... K>
[[gnu::always_inline]] inline char*
putStitch(char* at, const StitchValues& v, const StitchLayout& layout, std::index_sequence<K...>) {
    ((at = putNumber(put(at, layout.before[K]), v[K])), ...);
    return put(at, layout.after);
}

constexpr auto kFields = std::make_index_sequence<kStitchFieldCount>();

} // namespace

StitchPiece::StitchPiece(std::string_view piece) : size(piece.size()) {
    std::memcpy(text, piece.data(), piece.size());
}

StitchLayout MakeStitchLayout(const std::array<std::string_view, kStitchFieldCount>& before,
                              std::string_view after) {
    StitchLayout layout;
    for (std::size_t k = 0; k < before.size(); ++k)
        layout.before[k] = StitchPiece(before[k]);
    layout.after = StitchPiece(after);
    return layout;
}

std::size_t StitchTextSize(const Design& design, int from, int to, const StitchLayout& layout) {
    std::size_t numbers = 0;
    for (int i = from; i < to; ++i)
        numbers += numbersLength(ValuesOf(design[i]), kFields);
    return numbers + std::size_t(to - from) * layoutLength(layout);
}

// Stitches go through a chunk on the stack, so that the output is written
// once, where out puts it.
void PutStitchText(const Design& design, int from, int to, const StitchLayout& layout,
                   const TextSink& out) {
    char chunk[1 << 16];
    char* at = chunk;
    for (int i = from; i < to; ++i) {
        if (std::size_t(chunk + sizeof chunk - at) < kStitchTextSlack) {
            out(chunk, std::size_t(at - chunk));
            at = chunk;
        }
        at = putStitch(at, ValuesOf(design[i]), layout, kFields);
    }
    out(chunk, std::size_t(at - chunk));
}

char* WriteStitchText(char* at, const Design& design, int from, int to,
                      const StitchLayout& layout) {
    for (int i = from; i < to; ++i)
        at = putStitch(at, ValuesOf(design[i]), layout, kFields);
    return at;
}

void AppendStitchText(const Design& design, int from, int to, const StitchLayout& layout,
                      TextBytes& out) {
    PutStitchText(design, from, to, layout,
                  [&out](const char* bytes, std::size_t size) { out.append(bytes, size); });
}
