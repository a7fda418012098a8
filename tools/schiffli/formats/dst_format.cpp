#include "tools/schiffli/formats/dst_format.h"

#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"
#include "tools/schiffli/whole_file.h"

#include <ostream>

namespace {

const unsigned char* Data(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

} // namespace

bool LoadDstDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                   std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    DstDesign dst;
    if (!DecodeDst(Data(bytes), bytes.size(), dst, error))
        return false;
    design = dst.stitches;
    return true;
}

bool SaveDstDesign(const std::filesystem::path& path, const DesignOptions&, const Design& design,
                   std::string& error) {
    const std::vector<unsigned char> bytes = EncodeDst(design, path.stem().string());
    return WriteFileAtomically(
        path,
        [&bytes](std::ostream& out, std::string&) {
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            return true;
        },
        error);
}
