#ifndef SCHIFFLI_TOOLS_T15_INSPECT_H
#define SCHIFFLI_TOOLS_T15_INSPECT_H

#include "tools/schiffli/inspect/finding.h"

#include <string>

#include <iosfwd>

// The dump and check of T15 files; loading and saving is the library's.
void DumpT15(std::istream& in, std::ostream& out);
void CheckT15(const std::string& bytes, const FindingSink& report);

#endif
