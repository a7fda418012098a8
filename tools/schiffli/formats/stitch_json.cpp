#include "tools/schiffli/formats/stitch_json.h"

#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/platform_files.h"

#include <ostream>

bool LoadJsonDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                    std::string& error) {
    // A large file is read onto huge pages, as the library reads its own.
    CMemFile bytes;
    return ReadWholeFile(path, bytes, error) &&
           ReadStitchJson(
               std::string_view(reinterpret_cast<const char*>(bytes.Data()), bytes.GetLength()),
               design, error);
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
