#ifndef SCHIFFLI_TOOLS_PAT_RECORDS_H
#define SCHIFFLI_TOOLS_PAT_RECORDS_H

#include "schiffli/pat/pat_layout.h"

#include <string>

// What the library's PAT reader keeps while it walks the records: the needle
// position, the colour number, the open sections and the borer parameter.
struct PatReaderState {
    short x = 0;
    short y = 0;
    int color = 0;
    bool borer = false;
    bool section6 = false;
    bool section7 = false;
    int borerParam = kPatDefaultBorerParam;
    bool addsStitches = false; // some record so far gives a stitch
};

// The two values of a record as signed 16-bit numbers.
short PatValue1(const PatRecord& record);
short PatValue2(const PatRecord& record);

// Applies one body record to the state, as the reader does.
void ApplyPatRecord(const PatRecord& record, PatReaderState& state);

// "stitch 0x01 step (10, 5)", "colour change to 3", "code 0x81 skipped".
std::string DescribePatRecord(const PatRecord& record);

// "at (10, 5)  colour 0  open borer 6"
std::string DescribePatState(const PatReaderState& state);

// Whether a command code means something to readers.
bool IsKnownPatCommand(unsigned char code);

bool SamePatRecord(const PatRecord& a, const PatRecord& b);

#endif
