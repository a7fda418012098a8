#include "tools/schiffli/formats/dst_format.h"

#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"
#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/platform_files.h"

#include <ostream>
#include <utility>

bool LoadDstDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                   std::string& error) {
    // Held once, in one buffer of the file's size, as the machine formats are.
    CMemFile bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    DstDesign dst;
    if (!DecodeDst(bytes.Data(), bytes.GetLength(), dst, error))
        return false;
    design = std::move(dst.stitches);
    return true;
}

bool SaveDstDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, std::string& error) {
    const std::vector<unsigned char> bytes =
        EncodeDst(design, path.stem().string(),
                  options.splitLongStitches ? DstLongStitch::Split : DstLongStitch::Travel);
    return WriteFileAtomically(
        path,
        [&bytes](std::ostream& out, std::string&) {
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            return true;
        },
        error);
}
