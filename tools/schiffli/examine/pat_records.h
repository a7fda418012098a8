#ifndef SCHIFFLI_TOOLS_PAT_RECORDS_H
#define SCHIFFLI_TOOLS_PAT_RECORDS_H

#include "schiffli/pat/pat_reader.h"

#include <string>

// "stitch 0x01 step (10, 5)", "colour change to 3", "code 0x81 skipped".
std::string DescribePatRecord(const PatRecord& record);

// "at (10, 5)  colour 0  open borer 6"
std::string DescribePatState(const PatState& state);

bool SamePatRecord(const PatRecord& a, const PatRecord& b);

#endif
