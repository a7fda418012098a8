/*
 * Sorts a path by its extension into the design, needle and picture tables, and words the failure
 * when a command needs a design and the path names none. The kind is worked out from the name
 * alone; the disk is asked only while explaining a failure.
 */
#include "tools/schiffli/formats/file_kind.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

// The match is exact, so ext must be in lower case without its dot, as the tables hold it.
template <typename Row> const Row* rowOf(const std::vector<Row>& table, const std::string& ext) {
    for (const Row& row : table)
        if (ext == row.extension)
            return &row;
    return nullptr;
}

} // namespace

FileKind FileKindOf(const std::filesystem::path& path) {
    FileKind kind;
    kind.extension = path.extension().u8string();
    if (!kind.extension.empty())
        kind.extension.erase(0, 1);
    // "Rose.T15" gives ".T15", then "T15", then "t15". The unsigned char parameter keeps bytes
    // above 127 from reaching tolower as negative values, which is undefined.
    std::transform(kind.extension.begin(), kind.extension.end(), kind.extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    kind.design = rowOf(DesignFormats(), kind.extension);
    kind.needles = rowOf(NeedleFormats(), kind.extension);
    kind.picture = rowOf(PictureKinds(), kind.extension);
    return kind;
}

std::string UnknownFormatCause(const std::filesystem::path& path, const FileKind& kind) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return "is a folder, not a file";
    // Catches "out/" even when no such folder exists; an empty path has no file name either, so it
    // is let through to "no extension".
    if (!path.empty() && !path.has_filename())
        return "names a folder, not a file";
    if (kind.needles)
        return std::string("holds ") + kind.needles->holds +
               ", not a design (designs: " + FormatList() + ")";
    const std::string ext = path.extension().u8string();
    return (ext.empty() ? std::string("no extension") : "unknown extension " + ext) +
           " (known: " + FormatList() + ")";
}

const DesignFormat* DesignFormatOf(const std::filesystem::path& path, const FileKind& kind,
                                   Failure& failure) {
    if (kind.design)
        return kind.design;
    // An empty name is still a name the user gave: its line keeps the ": ".
    failure = Failure::Of(FailureKind::Unreadable,
                          (path.empty() ? ": " : "") + UnknownFormatCause(path, kind))
                  .For(path);
    return nullptr;
}
