#ifndef SCHIFFLI_TOOLS_PAT_EXAMINE_H
#define SCHIFFLI_TOOLS_PAT_EXAMINE_H

#include "tools/schiffli/formats/finding.h"

#include <string>

#include <iosfwd>

// The dump and check of PAT files; loading and saving is the library's.
// False when the file is empty or cut short, with damage saying where.
bool DumpPat(std::istream& in, std::ostream& out, std::string& damage);
void CheckPat(const std::string& bytes, const FindingSink& report);

#endif
