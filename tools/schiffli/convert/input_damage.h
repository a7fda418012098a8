#ifndef SCHIFFLI_TOOLS_INPUT_DAMAGE_H
#define SCHIFFLI_TOOLS_INPUT_DAMAGE_H

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/finding.h"

#include <cstdint>
#include <filesystem>
#include <string>

// What `check` finds wrong in a file that did load: a machine file can read
// only in part (damaged records, a last record cut short, a length that is
// not whole records, bytes the reader skips) and still give stitches.
struct InputDamage {
    std::uint64_t problems = 0;
    Finding first; // the first problem, when there is one
};

// The problems of the format's own check; none for a format without one.
// False, with the cause, when the file cannot be read again.
bool FindInputDamage(const DesignFormat& format, const std::filesystem::path& path,
                     InputDamage& damage, std::string& error);

// The same on the file's whole bytes, read already.
void FindInputDamage(const DesignFormat& format, const std::string& bytes, InputDamage& damage);

// "damaged from byte 120: unknown command code 3, read as a plain step
// (4 problems; schiffli check rose.t15 lists them)"
std::string DamageText(const std::filesystem::path& path, const InputDamage& damage);

#endif
