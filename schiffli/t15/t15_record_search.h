#ifndef SCHIFFLI_T15_T15_RECORD_SEARCH_H
#define SCHIFFLI_T15_T15_RECORD_SEARCH_H

#include "schiffli/t15/t15_layout.h"

#include <cstddef>

// Where readers look for the first record of a file of `size` bytes: the
// first record start byte in [from, to) is the command byte of the first
// record. Nothing is found when the range is empty.
struct T15RecordSearch {
    std::size_t from;
    std::size_t to;
};

// From the search start on, up to where a whole record still fits behind a
// start byte.
constexpr T15RecordSearch T15RecordSearchIn(std::size_t size) {
    const std::size_t from = kT15RecordSearchStart;
    return {from, size > from + kT15RecordSize ? size - kT15RecordSize : from};
}

// The offset of the first record, or 0 when there is none (the search starts
// well behind 0).
std::size_t FindT15Records(const unsigned char* data, std::size_t size);

// Records whose command byte is padding or the end record are skipped: they
// neither add a stitch nor switch a state.
constexpr bool IsSkippedT15Record(unsigned char command) {
    return command == kT15PaddingByte || command == kT15EndRecord.bytes[0];
}

#endif
