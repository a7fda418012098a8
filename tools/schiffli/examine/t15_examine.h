#ifndef SCHIFFLI_TOOLS_T15_EXAMINE_H
#define SCHIFFLI_TOOLS_T15_EXAMINE_H

#include "tools/schiffli/formats/file_fact.h"
#include "tools/schiffli/formats/finding.h"

#include <iosfwd>
#include <string>
#include <vector>

// The dump, check and info of T15 files; loading and saving is the library's.
// The dump is false when the file is empty or cut short, with damage saying where.
bool DumpT15(std::istream& in, std::ostream& out, std::string& damage);
void CheckT15(const std::string& bytes, const FindingSink& report);
void InfoT15(const std::string& bytes, std::vector<FileFact>& facts);

#endif
