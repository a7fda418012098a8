#ifndef SCHIFFLI_TOOLS_STITCH_CSV_H
#define SCHIFFLI_TOOLS_STITCH_CSV_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"

#include <filesystem>
#include <string>

#include <iosfwd>

// The stitch list as CSV: the header line type,x,y,color,code,arg1,arg2, then
// one line of seven decimal integers per stitch. Lines end in \n; \r\n is
// accepted on input.
void WriteStitchCsv(std::ostream& out, const Design& design);
// On a malformed line, error names its number and the design is left empty.
bool ReadStitchCsv(std::istream& in, Design& design, std::string& error);

bool LoadCsvDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                   std::string& error);
bool SaveCsvDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, std::string& error);

#endif
