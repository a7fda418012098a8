#ifndef SCHIFFLI_TOOLS_DST_EXAMINE_H
#define SCHIFFLI_TOOLS_DST_EXAMINE_H

#include "tools/schiffli/formats/finding.h"

#include <iosfwd>
#include <string>

// The dump and check of DST files.
// False when the file is empty or cut short, with damage saying where.
bool DumpDst(std::istream& in, std::ostream& out, std::string& damage);
void CheckDstFile(const std::string& bytes, const FindingSink& report);

#endif
