/*
 * Turns DST bytes into the tool's design and back. Both loads and the full read-back of a built
 * file share one decode, and the direct save and the build share one encode, so label and
 * long-stitch handling cannot differ between them. A build keeps its bytes alive in the functions
 * it returns, which read back and write that one encoding.
 */
#include "tools/schiffli/formats/dst_format.h"

#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"
#include "schiffli/platform/mem_file.h"
#include "tools/schiffli/formats/encoded_format.h"
#include "tools/schiffli/platform_files.h"

#include <memory>
#include <utility>

namespace {

bool decode(const unsigned char* data, std::size_t size, Design& design, Failure& failure) {
    DstDesign dst;
    if (!DecodeDst(data, size, dst, failure))
        return false;
    // Reached only after a successful decode, so a failed one leaves the caller's design as it
    // was.
    design = std::move(dst.stitches);
    return true;
}

std::vector<unsigned char> encode(const std::filesystem::path& path, const DesignOptions& options,
                                  const Design& design) {
    // The path serves only for the label here: "out/rose.dst" gives "rose".
    return EncodeDst(design, path.stem().u8string(),
                     options.splitLongStitches ? LongStitch::Split : LongStitch::Travel);
}

} // namespace

bool LoadDstDesign(const std::filesystem::path& path, const DesignOptions&, Design& design,
                   Failure& failure) {
    // Held once, in one buffer of the file's size, as the machine formats are.
    CMemFile bytes;
    return ReadWholeFile(path, bytes, failure) &&
           decode(bytes.Data(), bytes.GetLength(), design, failure);
}

bool LoadDstBytes(const std::filesystem::path&, const DesignOptions&, const std::string& bytes,
                  Design& design, Failure& failure) {
    return decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), design,
                  failure);
}

bool SaveDstDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, Failure& failure) {
    return WriteEncoded(path, encode(path, options, design), failure);
}

namespace {

// The bytes built, with the runs their read-back takes.
struct DstBuild {
    explicit DstBuild(std::vector<unsigned char> encoded)
        : bytes(std::move(encoded)), runs(bytes.data(), bytes.size()) {}

    // Must stay declared before runs: members are initialised in this order, and runs is built
    // from the pointer and size of bytes.
    std::vector<unsigned char> bytes;
    DstStitchRuns runs;
};

} // namespace

std::optional<BuiltFile> BuildDstFile(const std::filesystem::path& path,
                                      const DesignOptions& options, const Design& design,
                                      Failure&) {
    // Shared by the three functions below, so the bytes stay at one address for runs while any of
    // them lives.
    const auto built = std::make_shared<DstBuild>(encode(path, options, design));
    // The read-back compares a run at a time, in memory that stays in cache,
    // instead of holding a second design.
    constexpr int kRun = 1 << 16;
    return BuiltFile{
        [built](Design& back, Failure& cause) {
            return decode(built->bytes.data(), built->bytes.size(), back, cause);
        },
        [built, path](Failure& cause) { return WriteEncoded(path, built->bytes, cause); },
        [built](Design& run, Failure& cause) {
            // Each call replaces the previous run, while the position in the file stays in the
            // shared runs.
            run.clear();
            return built->runs.Next(run, kRun, cause);
        }};
}
