#ifndef SCHIFFLI_FUZZ_READ_IN_PIECES_H
#define SCHIFFLI_FUZZ_READ_IN_PIECES_H

#include "fuzz/fuzz_support.h"
#include "fuzz/text_in_pieces.h"
#include "tools/schiffli/formats/design.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads text whole with read(text, design, error, offset), then brought in
// pieces of a few bytes, and requires the two to come out alike; gives what
// the whole gave.
template <typename Read>
bool ReadWholeAndInPieces(std::string_view text, Read read, Design& design, std::string& error) {
    std::uint64_t offset = 0;
    const bool whole = read(text, design, error, offset);
    Design pieces;
    std::string piecesError;
    std::uint64_t piecesOffset = 0;
    TextInPieces small(text, 1 + text.size() % 8);
    Require(read(small, pieces, piecesError, piecesOffset) == whole && piecesError == error &&
                piecesOffset == offset && pieces == design,
            "the text read in pieces reads as the whole");
    return whole;
}

#endif
