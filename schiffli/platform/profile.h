#ifndef SCHIFFLI_PLATFORM_PROFILE_H
#define SCHIFFLI_PLATFORM_PROFILE_H

// INI profile files. Section and key names compare case-insensitively.

// The leading decimal integer (optional sign) of the key's value; text that is
// not a number reads as 0; a missing file, section or key gives fallback.
int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file);

// Writes key=value into the section, creating the file and the section when
// missing and keeping every other line as it was.
bool ProfileWriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                        const wchar_t* file);

#endif
