#include "tools/schiffli/formats/stitch_json.h"

#include "tools/schiffli/platform_files.h"

#include <ostream>

bool LoadJsonDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                    Failure& failure) {
    return ReadFileText(
        path,
        [&design](TextSource& text, Failure& cause) {
            std::uint64_t offset = 0;
            return ReadStitchJson(text, design, cause, offset);
        },
        failure);
}

bool SaveJsonDesign(const std::filesystem::path& path, const DesignOptions&, const Design& design,
                    Failure& failure) {
    return WriteFileAtomically(
        path,
        [&design](std::ostream& out, Failure&) {
            WriteStitchJson(design, [&out](const char* bytes, std::size_t size) {
                out.write(bytes, std::streamsize(size));
            });
            return true;
        },
        failure);
}
