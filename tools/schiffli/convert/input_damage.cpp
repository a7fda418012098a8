#include "tools/schiffli/convert/input_damage.h"

#include "tools/schiffli/platform_files.h"

bool FindInputDamage(const DesignFormat& format, const std::filesystem::path& path,
                     InputDamage& damage, std::string& error) {
    damage = InputDamage();
    if (!format.check)
        return true;
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    FindInputDamage(format, bytes, damage);
    return true;
}

void FindInputDamage(const DesignFormat& format, const std::string& bytes, InputDamage& damage) {
    damage = InputDamage();
    format.check(bytes, [&damage](const Finding& f) {
        if (f.level != FindingLevel::kProblem)
            return;
        if (damage.problems++ == 0)
            damage.first = f;
    });
}

std::string DamageText(const std::filesystem::path& path, const InputDamage& damage) {
    return "damaged from byte " + std::to_string(damage.first.offset) + ": " +
           damage.first.message + " (" + std::to_string(damage.problems) +
           (damage.problems == 1 ? " problem" : " problems") + "; schiffli check " +
           DisplayPath(path) + " lists " + (damage.problems == 1 ? "it" : "them") + ")";
}
