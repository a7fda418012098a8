#ifndef SCHIFFLI_PLATFORM_PROFILE_H
#define SCHIFFLI_PLATFORM_PROFILE_H

#include <cstddef>

// INI profile files. Section and key names compare case-insensitively.

// The leading decimal integer (optional sign) of the key's value; text that is
// not a number reads as 0; a missing file, section or key gives fallback.
int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file);

struct ProfileInt {
    const wchar_t* key;
    int fallback;
    int value; // set by ProfileGetInts
};

// Each key's value as ProfileGetInt gives it, with the file read once.
void ProfileGetInts(const wchar_t* section, ProfileInt* keys, std::size_t count,
                    const wchar_t* file);

struct ProfileEntry {
    const wchar_t* key;
    const wchar_t* value;
};

// Writes the file anew, holding the section with the entries in order, in
// one step: whoever reads it at any moment finds no file or all of them.
// Lines end as the platform's profile functions end them.
bool ProfileCreate(const wchar_t* section, const ProfileEntry* entries, std::size_t count,
                   const wchar_t* file);

#endif
