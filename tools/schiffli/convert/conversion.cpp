#include "tools/schiffli/convert/conversion.h"

#include "tools/schiffli/convert/input_damage.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/whole_file.h"

namespace fs = std::filesystem;

namespace {

// Damage in the input is a warning, or the failure under strict.
bool noteDamage(const fs::path& input, bool strict, Conversion& result, std::string& error) {
    InputDamage damage;
    std::string cause;
    if (!FindInputDamage(*FindDesignFormat(input), input, damage, cause)) {
        error = DisplayPath(input) + ": " + cause;
        return false;
    }
    if (damage.problems == 0)
        return true;
    const std::string text = DisplayPath(input) + ": " + DamageText(input, damage);
    if (strict) {
        error = text;
        return false;
    }
    result.warnings.push_back(text);
    return true;
}

} // namespace

bool ConvertFile(const fs::path& input, const fs::path& output, const DesignOptions& options,
                 bool strict, Conversion& result, std::string& error) {
    result = Conversion();
    Design design;
    if (!LoadDesign(input, options, design, error) ||
        !noteDamage(input, strict, result, error))
        return false;
    result.stitches = design.length();
    return SaveDesign(output, options, design, error);
}
