#ifndef SCHIFFLI_TOOLS_SETTING_OVERRIDE_H
#define SCHIFFLI_TOOLS_SETTING_OVERRIDE_H

#include "tools/schiffli/formats/design_options.h"

#include <string>

// One T15 setting from its key, in any case, and its value as text, which
// must be a 32-bit integer. cause says what is wrong, without the text given.
bool ParseSettingOverride(const std::string& key, const std::string& value,
                          SettingOverride& setting, std::string& cause);

// A setting's key as text (the keys are ASCII).
std::string SettingKeyText(const wchar_t* key);

// "NUMBER_OF_EMPTY_STITCHES_AFTER_STOP, ...": every key, for messages.
std::string SettingKeyList();

#endif
