#ifndef SCHIFFLI_FUZZ_READ_IN_PIECES_H
#define SCHIFFLI_FUZZ_READ_IN_PIECES_H

#include "fuzz/fuzz_support.h"
#include "fuzz/text_in_pieces.h"
#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/text_source.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads text whole with read(text, design, failure, offset), then brought in
// pieces of a few bytes, and requires the two to come out alike; gives what
// the whole gave, error the failure's cause.
template <typename Read>
bool ReadWholeAndInPieces(std::string_view text, Read read, Design& design, std::string& error) {
    std::uint64_t offset = 0;
    TextSource all(text);
    Failure failure;
    const bool whole = read(all, design, failure, offset);
    Design pieces;
    Failure piecesFailure;
    std::uint64_t piecesOffset = 0;
    TextInPieces small(text, 1 + text.size() % 8);
    Require(read(small, pieces, piecesFailure, piecesOffset) == whole &&
                piecesFailure.Cause() == failure.Cause() && piecesFailure.kind == failure.kind &&
                piecesOffset == offset && pieces == design,
            "the text read in pieces reads as the whole");
    error = failure.Cause();
    return whole;
}

#endif
