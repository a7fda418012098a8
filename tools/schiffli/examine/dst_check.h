#ifndef SCHIFFLI_TOOLS_DST_CHECK_H
#define SCHIFFLI_TOOLS_DST_CHECK_H

#include "tools/schiffli/formats/finding.h"

#include <cstddef>

// Everything in a DST file that a careful writer would not have put there,
// in the order of the offsets: header fields missing or disagreeing with the
// records (notes: other software fills them in its own way), records with
// bits no move uses, moves out of range, a missing end record (problems),
// bytes behind the records (a note). Nothing reported means clean.
void CheckDst(const unsigned char* data, std::size_t size, const FindingSink& report);

#endif
