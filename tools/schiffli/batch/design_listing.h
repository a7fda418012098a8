#ifndef SCHIFFLI_TOOLS_DESIGN_LISTING_H
#define SCHIFFLI_TOOLS_DESIGN_LISTING_H

#include <filesystem>
#include <string>
#include <vector>

// One file named on the command line or found in a folder given there.
struct ListedInput {
    std::filesystem::path path;
    std::string error; // set for a name that is no file or folder
};

// The files of the given files and folders, in their order. A folder gives
// its files of a known design format other than skipExtension (not its
// subfolders), sorted by name; skipped, when given, counts those it passes
// over for that extension.
std::vector<ListedInput> ListDesignInputs(const std::vector<std::string>& inputs,
                                          const std::string& skipExtension = "",
                                          std::size_t* skipped = nullptr);

// What to say when the inputs list no file: "a, b: no design files in them".
std::string NoDesignFilesIn(const std::vector<std::string>& inputs);

#endif
