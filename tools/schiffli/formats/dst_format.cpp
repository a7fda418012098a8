#include "tools/schiffli/formats/dst_format.h"

#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"
#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/formats/encoded_format.h"
#include "tools/schiffli/platform_files.h"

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

namespace {

std::vector<unsigned char> encode(const std::filesystem::path& path, const DesignOptions& options,
                                  const Design& design) {
    return EncodeDst(design, path.stem().u8string(),
                     options.splitLongStitches ? DstLongStitch::Split : DstLongStitch::Travel);
}

} // namespace

bool SaveDstDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, std::string& error) {
    return WriteEncoded(path, encode(path, options, design), error);
}

bool SaveDstBuilt(const std::filesystem::path& path, const DesignOptions& options,
                  const Design& design, const BuiltFileUse& finish, std::string& error) {
    const std::vector<unsigned char> bytes = encode(path, options, design);
    // The read-back compares a run at a time, in memory that stays in cache,
    // instead of holding a second design.
    DstStitchRuns runs(bytes.data(), bytes.size());
    constexpr int kRun = 1 << 16;
    return finish({[&bytes](Design& back, std::string& cause) {
                       DstDesign dst;
                       if (!DecodeDst(bytes.data(), bytes.size(), dst, cause))
                           return false;
                       back = std::move(dst.stitches);
                       return true;
                   },
                   [&] { return WriteEncoded(path, bytes, error); },
                   [&runs](Design& run, std::string& cause) {
                       run.clear();
                       return runs.Next(run, kRun, cause);
                   }});
}
