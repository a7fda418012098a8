#ifndef SCHIFFLI_CORE_SETTINGS_FILE_H
#define SCHIFFLI_CORE_SETTINGS_FILE_H

#include "schiffli/t15/t15_settings.h"

#include <string>

constexpr wchar_t kSettingsSection[] = L"PARAMETERS";
constexpr wchar_t kSettingsFolder[] = L"inifiles";
constexpr wchar_t kSettingsFile[] = L"t15.ini";

// The T15 settings a file holds, the defaults for the keys it lacks. Where
// there is no such file, create makes it with the defaults, its missing
// folders first; the defaults apply where nothing can be read.
T15Settings LoadT15Settings(const std::wstring& file, bool create);

// Those of inifiles/t15.ini beside the executable, made when it is missing.
T15Settings LoadAppT15Settings();

#endif
