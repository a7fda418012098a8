#ifndef SCHIFFLI_TOOLS_T15_FORMAT_H
#define SCHIFFLI_TOOLS_T15_FORMAT_H

#include "tools/schiffli/design_io.h"

#include <iosfwd>

// The dump and check of T15 files; loading and saving is the library's.
void DumpT15(std::istream& in, std::ostream& out);
void CheckT15(const std::string& bytes, const FindingSink& report);

#endif
