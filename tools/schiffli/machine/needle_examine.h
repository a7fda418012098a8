#ifndef SCHIFFLI_TOOLS_NEEDLE_EXAMINE_H
#define SCHIFFLI_TOOLS_NEEDLE_EXAMINE_H

#include "tools/schiffli/formats/finding.h"

#include <iosfwd>
#include <string>

// Dump and check of the needle-pattern and design data files; the whole file
// is in bytes. A problem is what makes the library's load refuse the file; a
// note is what the load takes but would not write back as it was, or what
// the library's own writers never make. A dump returns false when the load
// would refuse the file, after listing what is there.
bool DumpNpf(const std::string& bytes, std::ostream& out);
void CheckNpf(const std::string& bytes, const FindingSink& report);
bool DumpPsr(const std::string& bytes, std::ostream& out);
void CheckPsr(const std::string& bytes, const FindingSink& report);

#endif
