#include "tools/schiffli/formats/stitch_text.h"

#include <cstring>

namespace {

constexpr std::size_t decimalLength(int v) {
    const unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    return std::size_t(v < 0) + 1 + (u >= 10) + (u >= 100) + (u >= 1000) + (u >= 10000);
}

std::size_t layoutLength(const StitchLayout& layout) {
    std::size_t n = layout.after.size;
    for (const StitchPiece& piece : layout.before)
        n += piece.size;
    return n;
}

// The whole block goes, in one move; only its size counts.
char* put(char* at, const StitchPiece& piece) {
    std::memcpy(at, piece.text, StitchPiece::kRoom);
    return at + piece.size;
}

constexpr char kPairs[] = "0001020304050607080910111213141516171819202122232425262728293031323334"
                          "3536373839404142434445464748495051525354555657585960616263646566676869"
                          "707172737475767778798081828384858687888990919293949596979899";

char* putPair(char* at, unsigned pair) {
    std::memcpy(at, kPairs + 2 * pair, 2);
    return at + 2;
}

// A stitch value in decimal: at most a sign and five digits.
char* putNumber(char* at, int v) {
    *at = '-';
    at += v < 0;
    unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    if (u >= 10000) {
        *at++ = char('0' + u / 10000);
        u %= 10000;
        return putPair(putPair(at, u / 100), u % 100);
    }
    if (u >= 1000)
        return putPair(putPair(at, u / 100), u % 100);
    if (u >= 100) {
        *at++ = char('0' + u / 100);
        return putPair(at, u % 100);
    }
    if (u >= 10)
        return putPair(at, u);
    *at = char('0' + u);
    return at + 1;
}

// Room for one stitch of any values, whole pieces included.
constexpr std::size_t kStitchRoom = (kStitchFieldCount + 1) * StitchPiece::kRoom + kStitchFieldCount * 6;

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
        for (int v : ValuesOf(design[i]))
            numbers += decimalLength(v);
    return numbers + std::size_t(to - from) * layoutLength(layout);
}

// Stitches go through a chunk on the stack, so that the output is written
// once, into storage that the caller sized.
void AppendStitchText(const Design& design, int from, int to, const StitchLayout& layout,
                      TextBytes& out) {
    char chunk[1 << 16];
    char* at = chunk;
    for (int i = from; i < to; ++i) {
        if (std::size_t(chunk + sizeof chunk - at) < kStitchRoom) {
            out.append(chunk, std::size_t(at - chunk));
            at = chunk;
        }
        const StitchValues v = ValuesOf(design[i]);
        for (int k = 0; k < kStitchFieldCount; ++k)
            at = putNumber(put(at, layout.before[std::size_t(k)]), v[std::size_t(k)]);
        at = put(at, layout.after);
    }
    out.append(chunk, std::size_t(at - chunk));
}
