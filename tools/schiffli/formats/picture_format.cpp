/*
 * Lists the picture kinds and derives from that one table the texts that name them and the reason
 * a build cannot draw one.
 */
#include "tools/schiffli/formats/picture_format.h"

const std::vector<PictureKind>& PictureKinds() {
    static const std::vector<PictureKind> all = {
        {"png", "PNG", PictureFormat::Png, true},
        {"svg", "SVG", PictureFormat::Svg, false},
        {"pdf", "PDF", PictureFormat::Pdf, false},
    };
    return all;
}

std::string PictureExtensionList(const char* dot) {
    std::string list;
    for (const PictureKind& kind : PictureKinds())
        list += (list.empty() ? "" : ", ") + std::string(dot) + kind.extension;
    return list;
}

std::string PictureNameList() {
    const std::vector<PictureKind>& all = PictureKinds();
    std::string list;
    // With three kinds, the second gets ", " and the last " or ", giving "PNG, SVG or PDF".
    for (std::size_t i = 0; i < all.size(); ++i)
        list += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + std::string(all[i].name);
    return list;
}

namespace {

#if defined(SCHIFFLI_WITHOUT_CAIRO)
constexpr bool kWithoutCairo = true;
#else
constexpr bool kWithoutCairo = false;
#endif

const PictureKind& kindOf(PictureFormat format) {
    for (const PictureKind& kind : PictureKinds())
        if (kind.format == format)
            return kind;
    // A format without a row falls back to the first one, so the table must not be empty.
    return PictureKinds().front();
}

} // namespace

std::string UndrawnPictureCause(PictureFormat format) {
    const PictureKind& kind = kindOf(format);
    // An empty result means the format can be drawn; without cairo, only rows flagged as needing
    // it get a cause, which here is PNG.
    if (!kWithoutCairo || !kind.drawnWithCairo)
        return std::string();
    return std::string(kind.name) +
           " pictures are not drawn on Windows; write SVG (.svg) or PDF (.pdf) instead";
}
