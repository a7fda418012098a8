#ifndef SCHIFFLI_TOOLS_DESIGN_OPTIONS_H
#define SCHIFFLI_TOOLS_DESIGN_OPTIONS_H

#include "schiffli/schiffli.h"

#include <optional>
#include <string>
#include <vector>

// A T15 setting given on the command line; it applies on top of the
// settings file to every converter the tool creates.
struct SettingOverride {
    std::wstring key;
    int value = 0;
};

struct DesignOptions {
    std::vector<SettingOverride> settings;
    // The T15 settings the ones above apply to; unset, those of the run's
    // settings file.
    std::optional<T15Settings> t15;
    // A long stitch in stitch records all the way instead of jumps and one
    // stitch at its end, for the formats whose writers can
    // (DesignFormat::splitsLongStitches).
    bool splitLongStitches = false;
};

#endif
