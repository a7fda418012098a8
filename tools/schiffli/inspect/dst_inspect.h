#ifndef SCHIFFLI_TOOLS_DST_INSPECT_H
#define SCHIFFLI_TOOLS_DST_INSPECT_H

#include "tools/schiffli/inspect/finding.h"

#include <iosfwd>
#include <string>

// The dump and check of DST files.
void DumpDst(std::istream& in, std::ostream& out);
void CheckDstFile(const std::string& bytes, const FindingSink& report);

#endif
