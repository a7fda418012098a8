#ifndef SCHIFFLI_TOOLS_PAT_INSPECT_H
#define SCHIFFLI_TOOLS_PAT_INSPECT_H

#include "tools/schiffli/inspect/finding.h"

#include <string>

#include <iosfwd>

// The dump and check of PAT files; loading and saving is the library's.
void DumpPat(std::istream& in, std::ostream& out);
void CheckPat(const std::string& bytes, const FindingSink& report);

#endif
