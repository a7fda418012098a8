#ifndef SCHIFFLI_TOOLS_T15_RECORDS_H
#define SCHIFFLI_TOOLS_T15_RECORDS_H

#include "schiffli/t15/t15_reader.h"

#include <cstdint>
#include <string>

// "stop 6 step (10, -5)", "empty", "end record", "padding".
std::string DescribeT15Record(const T15Record& record);

// "jump on  code5 on  borer off  colour 0  at (10, -5)"
std::string DescribeT15State(const T15State& state);

// The block count in the first bytes of the file, little-endian.
std::uint32_t T15BlockCount(const unsigned char* first);

bool SameT15Record(const T15Record& a, const T15Record& b);

#endif
