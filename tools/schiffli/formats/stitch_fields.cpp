#include "tools/schiffli/formats/stitch_fields.h"

#include "tools/schiffli/printable.h"

std::string StitchValueFault(int field, std::string_view text, bool fits, long long value) {
    const StitchField& f = kStitchFields[std::size_t(field)];
    const std::string shown = PrintableCut(text, kQuotedMost);
    const bool inRange = fits && value >= f.min && value <= f.max;
    if (field == 0 && !(inRange && IsStitchType(int(value))))
        return shown + " is not a stitch type (0, 1, 2, 3, 4, 6, 8 or 9)";
    if (!inRange)
        return shown + " is outside " + std::to_string(f.min) + ".." + std::to_string(f.max);
    return {};
}
