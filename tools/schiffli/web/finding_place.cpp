#include "tools/schiffli/web/finding_place.h"

#include "schiffli/core/settings_file.h"
#include "schiffli/pat/pat_reader.h"
#include "schiffli/t15/t15_reader.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/web/page_session.h"

#include <nlohmann/json.hpp>

namespace {

// The stitches the records before the one holding offset give, walked as
// the reader walks them; -1 for a format without fixed records.
template <typename Walk>
long stitchesBefore(Walk& walk, const std::string& bytes, std::size_t first, std::size_t size,
                    std::uint64_t offset) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    Design stitches;
    for (std::size_t at = first; at + size <= bytes.size() && at + size <= offset; at += size)
        walk.Step(data + at, stitches);
    return stitches.length();
}

long stitchAt(const std::string& extension, const std::string& bytes, std::uint64_t offset) {
    if (extension == "t15") {
        const std::size_t first =
            FindT15Records(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        T15Reader walk(LoadAppT15Settings());
        return first ? stitchesBefore(walk, bytes, first, kT15RecordSize, offset) : -1;
    }
    if (extension == "pat") {
        PatReader walk;
        return stitchesBefore(walk, bytes, 0, kPatRecordSize, offset);
    }
    return -1;
}

} // namespace

std::string FindingPlace(std::uint64_t offset) {
    using ordered_json = nlohmann::ordered_json;
    PageSession& s = Session();
    std::string bytes, error;
    const DesignFormat* format = FileKindOf(s.file).design;
    if (!s.hasDesign || !format || !ReadWholeFile(s.file, bytes, error))
        return ordered_json{{"ok", false}}.dump();
    const long stitch = stitchAt(format->extension, bytes, offset);
    if (stitch < 0)
        return ordered_json{{"ok", false}}.dump();
    NeedlePointWalk walk(s.design);
    NeedlePoint point;
    long count = 0;
    while (walk.Next(point) && point.index <= stitch)
        ++count;
    return ordered_json{{"ok", true}, {"stitch", stitch}, {"count", count}}.dump();
}
