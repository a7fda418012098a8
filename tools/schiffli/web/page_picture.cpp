#include "tools/schiffli/web/page_picture.h"

#include "tools/schiffli/render/render_draw.h"
#include "tools/schiffli/render/render_footer.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/web/page_session.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using ordered_json = nlohmann::ordered_json;

// The stitches up to the count-th needle point (all when count is past the
// end), and that point.
Design leadingStitches(const Design& design, long count, NeedlePoint& last) {
    NeedlePointWalk walk(design);
    NeedlePoint point;
    long seen = 0;
    int end = 0;
    while (seen < count && walk.Next(point)) {
        last = point;
        end = point.index + 1;
        ++seen;
    }
    Design lead;
    lead.reserve(end);
    for (int i = 0; i < end; ++i)
        lead.add(design[i]);
    return lead;
}

ordered_json noDesign() {
    return {{"ok", false}, {"error", "no design is open"}};
}

} // namespace

std::string DrawOpenDesign(int width, long upTo) {
    PageSession& s = Session();
    if (!s.hasDesign || s.design.length() == 0)
        return ordered_json{{"ok", false}, {"error", "the design has no stitches to draw"}}.dump();
    RenderOptions options;
    options.width = width;
    options.title = s.file;
    const RenderLayout layout = LayoutFor(BoundsOf(s.figures), width, LegendEntries(s.figures));
    s.picture = std::make_unique<PictureRecord>(1.0);
    if (upTo < 0) {
        DrawDesign(*s.picture, s.design, s.figures, layout, options);
    } else {
        NeedlePoint last;
        const Design lead = leadingStitches(s.design, upTo, last);
        DrawDesign(*s.picture, lead, MeasureNeedlePoints(lead, options.floatLimit), layout,
                   options);
    }
    return ordered_json{{"ok", true},
                        {"width", layout.width},
                        {"height", layout.height},
                        {"texts", s.picture->Texts()}}
        .dump();
}

std::string StitchOutAt(long count) {
    PageSession& s = Session();
    if (!s.hasDesign)
        return noDesign().dump();
    NeedlePoint last;
    const Design lead = leadingStitches(s.design, count, last);
    const NeedleFigures done = MeasureNeedlePoints(lead);
    const ProductionEstimate time = EstimateProduction(done, s.machine);
    const char* kinds[] = {"stitch", "stop", "hole"};
    ordered_json out = {{"ok", true},
                        {"needlePoints", done.needlePoints},
                        {"of", s.figures.needlePoints},
                        {"stops", done.stops},
                        {"holes", done.holes},
                        {"seconds", time.RunSeconds()},
                        {"time", DurationText(time.RunSeconds())}};
    if (done.needlePoints > 0)
        out["last"] = {{"stitch", last.index},
                       {"x", last.point.x},
                       {"y", last.point.y},
                       {"color", last.color},
                       {"kind", kinds[int(last.kind)]}};
    return out.dump();
}

long StepStitchOut(long count, const std::string& what, int direction) {
    PageSession& s = Session();
    if (!s.hasDesign)
        return 0;
    const long total = s.figures.needlePoints;
    if (what == "point")
        return std::clamp(count + direction, 0L, total);
    // Where a run starts: count points drawn end on its first point.
    NeedlePointWalk walk(s.design);
    NeedlePoint point;
    long drawn = 0, previousStart = 0;
    int color = -1;
    while (walk.Next(point)) {
        ++drawn;
        const bool starts =
            what == "stop" ? point.kind == NeedleKind::Stop : drawn > 1 && point.color != color;
        color = point.color;
        if (!starts)
            continue;
        if (direction > 0 && drawn > count)
            return drawn;
        if (direction < 0 && drawn >= count)
            return previousStart;
        previousStart = drawn;
    }
    return direction > 0 ? total : previousStart;
}
