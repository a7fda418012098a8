#ifndef SCHIFFLI_TOOLS_FORMAT_LOSSES_H
#define SCHIFFLI_TOOLS_FORMAT_LOSSES_H

#include "tools/schiffli/convert/design_changes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One thing a format cannot carry, how a design's needle points show it
// when the file is read back, and how to say so: the warnings of a
// conversion and the guide's list of losses come from these rows.
struct FormatLoss {
    std::string cannotCarry; // "plain stops (type 3)"
    std::string becomes;     // "jumps: the machine does not stop there"
    ChangeKind kind;
    // Null for a row counted on the design itself, not on its read-back:
    // the trims of a design for a machine that does not cut.
    bool (*concerns)(const DesignChange& change);
    std::string lead;      // "PAT has no plain stop: "
    std::string one, many; // "stop written as a jump", "stops written as jumps"
    // The setting whose value says how far the row reaches, named after the
    // count; "{length}" in one and many becomes that value in mm.
    const char* setting = nullptr;
    // A row of a conversion with `--long-stitch split` only: without it, what
    // the row would name comes of something else.
    bool splitOnly = false;
    const char* extension = ""; // the format's, or empty for the rows of any format
};

// The value of a setting by its key, as the conversion used it.
using SettingValue = std::function<int(const char* key)>;

// A length in design units as the shop says it: "0.1 mm".
std::string Millimetres(int units);

// The rows of each format that loses something, for its row of the
// registry.
std::vector<FormatLoss> T15Losses();
std::vector<FormatLoss> PatLosses();
std::vector<FormatLoss> DstLosses();
std::vector<FormatLoss> ExpLosses();
std::vector<FormatLoss> JefLosses();

// Every row, those of each format first, in the order of the formats, then
// those that any format falls back on for a change that no row of its own
// names.
const std::vector<FormatLoss>& FormatLosses();

// The changes of one read-back, gathered into one line per row with the
// count and the first stitch: "PAT has no plain stop: 3 stops written as
// jumps (first: stitch 120)", "2 stitches of 0.1 mm or less left out
// (MIN_STITCH 1; first: stitch 7)".
class ChangeSummary {
public:
    // split: the conversion splits long stitches (DesignOptions).
    ChangeSummary(const char* extension, bool split);

    void Add(const DesignChange& change);
    // Counts the rows of the design itself: its trims.
    void AddDesign(const Design& design);
    // settingValue is asked only for the settings of rows with a count.
    std::vector<std::string> Lines(const SettingValue& settingValue) const;

private:
    struct Count {
        std::uint64_t n = 0;
        int first = 0;
    };

    std::vector<std::size_t> m_rows; // of FormatLosses that speak of this format, in order
    std::vector<Count> m_counts;     // one per row of FormatLosses
    bool m_tooMany = false;
};

#endif
