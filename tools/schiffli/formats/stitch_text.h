#ifndef SCHIFFLI_TOOLS_STITCH_TEXT_H
#define SCHIFFLI_TOOLS_STITCH_TEXT_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/stitch_fields.h"
#include "tools/schiffli/formats/text_bytes.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A short run of literal text, kept in a block that is copied whole.
struct StitchPiece {
    static constexpr std::size_t kRoom = 16;
    char text[kRoom] = {};
    std::size_t size = 0;

    StitchPiece() = default;
    // text must be shorter than kRoom.
    explicit StitchPiece(std::string_view text);
};

// How a text list writes a stitch: its seven numbers in decimal, before[k]
// ahead of number k and after behind the last.
struct StitchLayout {
    std::array<StitchPiece, kStitchFieldCount> before;
    StitchPiece after;
};

StitchLayout MakeStitchLayout(const std::array<std::string_view, kStitchFieldCount>& before,
                              std::string_view after);

// The bytes that stitches [from, to) of the design take in the layout.
std::size_t StitchTextSize(const Design& design, int from, int to, const StitchLayout& layout);

// Where a text list goes, a run of bytes at a time.
using TextSink = std::function<void(const char* bytes, std::size_t size)>;

// Gives stitches [from, to) of the design in the layout to out, in runs of
// tens of kilobytes.
void PutStitchText(const Design& design, int from, int to, const StitchLayout& layout,
                   const TextSink& out);

// What WriteStitchText may write beyond the text it gives: whole pieces and
// number words are moved in one go.
constexpr std::size_t kStitchTextSlack =
    (kStitchFieldCount + 1) * StitchPiece::kRoom + kStitchFieldCount * 8;

// Writes stitches [from, to) of the design in the layout at at, which has
// room for their StitchTextSize and kStitchTextSlack more; gives their end.
char* WriteStitchText(char* at, const Design& design, int from, int to, const StitchLayout& layout);

// Appends stitches [from, to) of the design in the layout.
void AppendStitchText(const Design& design, int from, int to, const StitchLayout& layout,
                      TextBytes& out);

#endif
