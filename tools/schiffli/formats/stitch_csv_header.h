#ifndef SCHIFFLI_TOOLS_STITCH_CSV_HEADER_H
#define SCHIFFLI_TOOLS_STITCH_CSV_HEADER_H

#include "tools/schiffli/formats/stitch_text.h"

#include <string>
#include <string_view>

// The header line the writer puts first: the field names, comma-separated.
const std::string& CsvHeaderLine();

// How the writer puts down each stitch line.
const StitchLayout& CsvLineLayout();

// Whether a line (without its end) is the header, spaces and tabs around
// each name allowed.
bool IsCsvHeader(std::string_view line);

#endif
