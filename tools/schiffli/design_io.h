#ifndef SCHIFFLI_TOOLS_DESIGN_IO_H
#define SCHIFFLI_TOOLS_DESIGN_IO_H

#include "schiffli/schiffli.h"
#include "tools/schiffli/whole_file.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

using Design = TevXArray<TevStitch>;

// A T15 setting given on the command line; it applies on top of the
// settings file to every converter the tool creates.
struct SettingOverride {
    std::wstring key;
    int value = 0;
};

struct DesignOptions {
    std::vector<SettingOverride> settings;
    // When set, the machine formats work on a copy of this converter (its
    // settings already in place) rather than on a new one: a copy does not
    // read the settings file again, so batch workers never race on it.
    const CSaurerFile* prototype = nullptr;
};

// One problem found in a file by `check`, at a byte offset.
struct Finding {
    std::uint64_t offset = 0;
    std::string message;
};
using FindingSink = std::function<void(const Finding&)>;

// One file format the tool reads and writes. load and save report the cause
// of a failure in error (without the file name); the registry adds the name.
// save must leave no file behind when it fails: write through
// WriteFileAtomically. dump and check are optional: without them, dump
// lists the design and check reports what stops it from being read.
struct DesignFormat {
    const char* extension; // lower case, without the dot
    const char* name;      // as shown to people: "T15", "CSV stitch list"
    bool (*load)(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                 std::string& error);
    bool (*save)(const std::filesystem::path& path, const DesignOptions& options,
                 const Design& design, std::string& error);
    // One line per record to out, reading as it goes.
    void (*dump)(std::istream& in, std::ostream& out);
    // Reports each finding; the input is the whole file.
    void (*check)(const std::string& bytes, const FindingSink& report);
};

// Every format, in the order that messages list them.
const std::vector<DesignFormat>& DesignFormats();

// The format of a path by its extension, case-insensitive; null when none.
const DesignFormat* FindDesignFormat(const std::filesystem::path& path);
// The same; when there is none, error names the file and its extension.
const DesignFormat* FindDesignFormat(const std::filesystem::path& path, std::string& error);

// "t15, pat, csv, json": for messages and help texts.
std::string FormatList();

// Load and save by extension. On failure, error is one line naming the file
// and the cause, and nothing was created or changed. A design without
// stitches counts as a failure to read.
bool LoadDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                std::string& error);
bool SaveDesign(const std::filesystem::path& path, const DesignOptions& options,
                const Design& design, std::string& error);

// A converter with the options' settings applied: a copy of the prototype
// when there is one. Each file gets a fresh one, since the library carries
// some reader state from one file to the next on the same converter.
CSaurerFile MakeConverter(const DesignOptions& options);

#endif
