#ifndef SCHIFFLI_TOOLS_DST_CHECK_H
#define SCHIFFLI_TOOLS_DST_CHECK_H

#include <cstddef>
#include <string>
#include <vector>

struct DstFinding {
    std::size_t offset;
    std::string message;
};

// Everything in a DST file that a careful writer would not have put there:
// header fields missing or disagreeing with the records, records with bits
// no move uses, a missing end record, bytes behind the records. The file
// may still read; an empty list means clean.
std::vector<DstFinding> CheckDst(const unsigned char* data, std::size_t size);

#endif
