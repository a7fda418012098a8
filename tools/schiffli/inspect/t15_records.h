#ifndef SCHIFFLI_TOOLS_T15_RECORDS_H
#define SCHIFFLI_TOOLS_T15_RECORDS_H

#include "schiffli/t15/t15_layout.h"

#include <cstdint>
#include <string>

// The machine states that the library's T15 reader replays, and the point
// that the steps add up to (without the borer compensation).
struct T15ReaderState {
    bool jump = true;
    bool code5 = true;
    bool borer = false;
    int color = 0;
    short x = 0;
    short y = 0;
};

// Readers skip records whose command byte is padding or the end record.
bool IsSkippedT15Record(const T15Record& record);

// Applies one record to the states, as the reader does.
void ApplyT15Record(const T15Record& record, T15ReaderState& state);

// "stop 6 step (10, -5)", "empty", "end record", "padding".
std::string DescribeT15Record(const T15Record& record);

// "jump on  code5 on  borer off  colour 0  at (10, -5)"
std::string DescribeT15State(const T15ReaderState& state);

// The block count in the first bytes of the file, little-endian.
std::uint32_t T15BlockCount(const unsigned char* first);

// Where the records start as readers find them: the first record start byte
// at or after the search start that leaves room for a whole record; 0 if none.
std::uint64_t FindT15Records(const std::string& bytes);

bool SameT15Record(const T15Record& a, const T15Record& b);

#endif
