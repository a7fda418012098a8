#include "tools/schiffli/edit/merge.h"

#include "schiffli/codec/stitch_type.h"
#include "tools/schiffli/edit/move_to.h"

namespace {

bool endsInBorer(const Design& design) {
    for (int i = design.length() - 1; i >= 0; --i) {
        const unsigned char type = design[i].getFlags();
        if (type == kStitchBorerOn || type == kStitchBorerOff)
            return type == kStitchBorerOn;
    }
    return false;
}

TevStitch marker(unsigned char type, const TevCoord<short>& point, int color) {
    TevStitch s;
    s.setFlags(type);
    s.setPoint(point);
    s.setColor(static_cast<unsigned char>(color));
    return s;
}

bool raiseColors(Design& other, int raise, std::string& error) {
    for (int i = 0; i < other.length(); ++i) {
        const int color = other[i].getColor() + raise;
        if (color < 0 || color > 255) {
            error = "its stitch " + std::to_string(i) + " would take colour " +
                    std::to_string(color) + ", beyond the colour numbers 0 to 255";
            return false;
        }
    }
    for (int i = 0; i < other.length(); ++i)
        other[i].setColor(static_cast<unsigned char>(other[i].getColor() + raise));
    return true;
}

} // namespace

bool MergeDesign(Design& design, const Design& other, std::optional<PlanePoint> at,
                 DesignOrigin origin, std::string& error) {
    Design placed = other;
    if (placed.length() == 0)
        return true;
    if (at && !MoveDesignTo(placed, origin, *at, error))
        return false;
    if (design.length() == 0) {
        design = std::move(placed);
        return true;
    }
    const TevStitch& last = design[design.length() - 1];
    if (!raiseColors(placed, last.getColor() + 1 - placed[0].getColor(), error))
        return false;
    const TevCoord<short> end = last.getPoint();
    const int color = placed[0].getColor();
    design.reserve(design.length() + placed.length() + 3);
    if (endsInBorer(design))
        design.add(marker(kStitchBorerOff, end, design[design.length() - 1].getColor()));
    design.add(marker(kStitchStopColor, end, color));
    if (placed[0].getFlags() != kStitchJump)
        design.add(marker(kStitchJump, placed[0].getPoint(), color));
    for (int i = 0; i < placed.length(); ++i)
        design.add(placed[i]);
    return true;
}
