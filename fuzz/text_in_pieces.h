#ifndef SCHIFFLI_FUZZ_TEXT_IN_PIECES_H
#define SCHIFFLI_FUZZ_TEXT_IN_PIECES_H

#include "tools/schiffli/text_source.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

// Text in memory brought in pieces of a few bytes, as a file is brought in
// pieces of megabytes: a reader must make of it what it makes of the whole.
class TextInPieces : public TextSource {
public:
    TextInPieces(std::string_view text, std::size_t piece) : m_piece(piece) {
        Place(text.data(), text.size());
    }

protected:
    bool ReadOn() override {
        Extend(std::min(m_piece, Size() - std::size_t(End() - Begin())));
        return true;
    }

private:
    std::size_t m_piece;
};

#endif
