#include "tools/schiffli/formats/dst_format.h"

#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"
#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/whole_file.h"
#include "tools/schiffli/whole_file.h"

#include <ostream>
#include <utility>

bool LoadDstDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                   std::string& error) {
    std::wstring wide;
    if (!CheckReadable(path, error))
        return false;
    if (!LibraryPath(path, wide)) {
        error = "the file name is not valid UTF-8";
        return false;
    }
    // Held once, in one buffer of the file's size, as the machine formats are.
    CMemFile bytes;
    std::error_code cause;
    try {
        if (!ReadWholeFile(wide.c_str(), bytes, cause)) {
            error = "cannot read: " + DescribeCause(cause);
            return false;
        }
    } catch (const CFileException& e) {
        error = "read failed: " + DescribeCause(e.Cause());
        return false;
    }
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
