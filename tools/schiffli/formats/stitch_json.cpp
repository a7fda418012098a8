#include "tools/schiffli/formats/stitch_json.h"

#include "tools/schiffli/platform_files.h"

#include <ostream>

bool LoadJsonDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                    std::string& error) {
    return ReadFileText(
        path,
        [&design](TextSource& text, std::string& cause) {
            std::uint64_t offset = 0;
            return ReadStitchJson(text, design, cause, offset);
        },
        error);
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
