#include "tools/schiffli/formats/stitch_json.h"

#include "tools/schiffli/platform_files.h"

#include <ostream>

bool LoadJsonDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                    std::string& error) {
    std::string bytes;
    return ReadWholeFile(path, bytes, error) && ReadStitchJson(bytes, design, error);
}

bool SaveJsonDesign(const std::filesystem::path& path, const DesignOptions&, const Design& design,
                    std::string& error) {
    TextBytes bytes;
    WriteStitchJson(design, bytes);
    return WriteFileAtomically(
        path,
        [&bytes](std::ostream& out, std::string&) {
            out.write(bytes.data(), std::streamsize(bytes.size()));
            return true;
        },
        error);
}
