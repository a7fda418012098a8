/*
 * Treats the input as settings text and plays the lookup, set and integer-parse functions against
 * one another. The first three bytes pick a section, a key and a value from fixed tables, and the
 * rest is the text. The listed names are looked up in that text, then the chosen value is set in a
 * copy, and lookups in the two texts are compared.
 */
#include "fuzz/fuzz_support.h"
#include "schiffli/core/saurer_file.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/profile_text.h"

#include <climits>
#include <cstring>
#include <filesystem>

// Any text as a settings file. Properties: a value that was set is found
// again; setting one key changes no other lookup; a written integer parses back.

namespace {

// Two spellings of one name differ in case alone, and sameName counts them as one entry.
const char* const kSections[] = {"PARAMETERS", "parameters", "OTHER", "P"};
const char* const kKeys[] = {"MAX_STITCH", "max_stitch", "MIN_STITCH", "BORER_OFFSET_Y", "K"};
// Includes an inner space, an empty value and 2147483648, one more than a 32-bit int holds.
const char* const kValues[] = {"0", "-12", "65535", "x y", "", "2147483648"};

// The remainder keeps the index in range: byte 7 over the four sections gives 3, "P".
template <typename T, std::size_t N> const char* pick(T (&names)[N], std::uint8_t b) {
    return names[b % N];
}

struct Lookup {
    bool found;
    std::string value;
};

Lookup find(const std::string& text, const char* section, const char* key) {
    Lookup l;
    l.found = ProfileFindValue(text, section, key, l.value);
    return l;
}

bool sameName(const char* a, const char* b) {
    return ::strcasecmp(a, b) == 0;
}

void checkSetKeepsOthers(const std::string& text, const char* section, const char* key,
                         const char* value) {
    const std::string updated = ProfileSetValue(text, section, key, value);
    const Lookup set = find(updated, section, key);
    Require(set.found && set.value == value, "a value that was set is found again");
    for (const char* s : kSections)
        for (const char* k : kKeys) {
            // The entry just set may change, under either spelling, so it is left out of the
            // comparison.
            if (sameName(s, section) && sameName(k, key))
                continue;
            const Lookup before = find(text, s, k);
            const Lookup after = find(updated, s, k);
            Require(before.found == after.found && before.value == after.value,
                    "setting one key changes no other lookup");
        }
}

void checkIntegerRoundTrip(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return;
    // These four bytes overlap the three selector bytes. The copy avoids reading an int from an
    // unaligned address.
    int n;
    std::memcpy(&n, data, sizeof n);
    Require(ProfileParseInt(std::to_string(n)) == n, "a written integer parses back");
}

} // namespace

void WriteSeeds() {
    // The converter writes the settings file with its defaults beside the executable.
    { CSaurerFile converter; }
    const std::filesystem::path settings =
        std::filesystem::path(ExecutablePath()).parent_path() / "inifiles" / "t15.ini";
    SaveSeed("defaults.ini", ReadScratch(settings.wstring()));
    std::string edited = ProfileSetValue("", "OTHER", "K", "x y");
    edited = ProfileSetValue(edited, "PARAMETERS", "MAX_STITCH", "-12");
    edited = ProfileSetValue(edited, "PARAMETERS", "MIN_STITCH", "2147483648");
    SaveSeed("edited.ini", edited);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    std::string value;
    // The results are dropped here: this pass just runs the parser on whatever values the text
    // holds.
    for (const char* s : kSections)
        for (const char* k : kKeys)
            if (ProfileFindValue(text, s, k, value))
                ProfileParseInt(value);
    checkSetKeepsOthers(text, pick(kSections, data[0]), pick(kKeys, data[1]),
                        pick(kValues, data[2]));
    checkIntegerRoundTrip(data, size);
    return 0;
}
