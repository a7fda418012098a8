#ifndef SCHIFFLI_TOOLS_DESIGN_OPTIONS_H
#define SCHIFFLI_TOOLS_DESIGN_OPTIONS_H

#include "schiffli/schiffli.h"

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
    // When set, the machine formats work on a copy of this converter, with the
    // settings above applied to the copy, rather than on a new one: a copy
    // does not read the settings file again, so batch workers never race on it.
    const CSaurerFile* prototype = nullptr;
    // A long stitch in stitch records all the way instead of jumps and one
    // stitch at its end, for the formats whose writers can
    // (DesignFormat::splitsLongStitches).
    bool splitLongStitches = false;
};

#endif
