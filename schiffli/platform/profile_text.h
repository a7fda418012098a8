#ifndef SCHIFFLI_PLATFORM_PROFILE_TEXT_H
#define SCHIFFLI_PLATFORM_PROFILE_TEXT_H

#include <string>

// The text side of INI profiles, as the Windows profile functions treat it.

// Finds key=value in [section]; false when the section or the key is missing.
bool ProfileFindValue(const std::string& text, const std::string& section, const std::string& key,
                      std::string& value);

// The leading decimal integer with an optional sign; 0 for anything else.
int ProfileParseInt(const std::string& value);

// The text with key set to value in section; every other line stays as it was.
std::string ProfileSetValue(const std::string& text, const std::string& section,
                            const std::string& key, const std::string& value);

#endif
