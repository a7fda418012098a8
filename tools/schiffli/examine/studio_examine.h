#ifndef SCHIFFLI_TOOLS_STUDIO_EXAMINE_H
#define SCHIFFLI_TOOLS_STUDIO_EXAMINE_H

#include "tools/schiffli/formats/file_fact.h"
#include "tools/schiffli/formats/finding.h"

#include <iosfwd>
#include <string>
#include <vector>

// The dump, check and info of EXP, JEF and PES files. A dump is false when
// the file is empty or cut short, with damage saying where.
bool DumpExp(std::istream& in, std::ostream& out, std::string& damage);
void CheckExpFile(const std::string& bytes, const FindingSink& report);

bool DumpJef(std::istream& in, std::ostream& out, std::string& damage);
void CheckJefFile(const std::string& bytes, const FindingSink& report);
void InfoJef(const std::string& bytes, std::vector<FileFact>& facts);

bool DumpPes(std::istream& in, std::ostream& out, std::string& damage);
void CheckPesFile(const std::string& bytes, const FindingSink& report);
void InfoPes(const std::string& bytes, std::vector<FileFact>& facts);

#endif
