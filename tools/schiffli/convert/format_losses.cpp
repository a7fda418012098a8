#include "tools/schiffli/convert/format_losses.h"

#include "tools/schiffli/formats/design_format.h"

#include "schiffli/codec/byte_pairs.h"
#include "schiffli/codec/stitch_type.h"
#include "schiffli/dst/dst_layout.h"
#include "schiffli/pat/pat_layout.h"
#include "schiffli/t15/t15_layout.h"

#include <algorithm>

namespace {

bool isPlainStop(const DesignChange& c) {
    return c.type == kStitchStop;
}
bool isColorStop(const DesignChange& c) {
    return c.type == kStitchStopColor;
}
bool isOrdinary(const DesignChange& c) {
    return c.type == kStitchNormal;
}
bool isCommand6(const DesignChange& c) {
    return c.type == kStitchCommand6;
}
// A stitch of a type without a needle point or a frame move of its own.
bool isCommand(const DesignChange& c) {
    return c.type == kStitchCommand4 || c.type == kStitchCommand6 || c.type == 5 || c.type == 7 ||
           c.type > kStitchBorerOff;
}
bool isOtherCommand(const DesignChange& c) {
    return isCommand(c) && !isCommand6(c);
}
bool isHole(const DesignChange& c) {
    return c.was == NeedleKind::Hole;
}
bool isHighColor(const DesignChange& c) {
    return c.color > kPatMaxColor;
}
bool notCommand(const DesignChange& c) {
    return !isCommand(c);
}
bool any(const DesignChange&) {
    return true;
}

// The rows of both schiffli formats for the trims of a design.
FormatLoss trimLoss() {
    return {"trims (runs of " + std::to_string(kTrimJumps) + " or more jumps)",
            "jumps: schiffli machines do not cut, the thread floats there",
            ChangeKind::kMissing,
            nullptr,
            "",
            "trim: schiffli machines do not cut, the thread floats there",
            "trims: schiffli machines do not cut, the thread floats there"};
}

// The rows that any format falls back on for a change that no row of its
// own names.
std::vector<FormatLoss> anyFormatLosses() {
    return {
        {"", "", ChangeKind::kMissing, any, "", "needle point missing", "needle points missing"},
        {"", "", ChangeKind::kAdded, any, "", "needle point added", "needle points added"},
        {"", "", ChangeKind::kMoved, any, "", "stitch comes back elsewhere",
         "stitches come back elsewhere"},
        {"", "", ChangeKind::kKind, any, "", "needle point comes back as another kind",
         "needle points come back as another kind"},
        {"", "", ChangeKind::kColor, any, "", "stitch comes back with another colour number",
         "stitches come back with another colour number"},
    };
}

// The rows of a format of byte-pair records (EXP, JEF): as DST, with its
// own longest move.
std::vector<FormatLoss> pairLosses(const std::string& name) {
    const std::string move = Millimetres(kPairMaxMove);
    const std::string cycle = "0 to " + std::to_string(kT15ColorCount - 1);
    return {
        {"plain stops (type 3)", "colour changes", ChangeKind::kColor, isPlainStop,
         name + " has no plain stop: ", "stop written as a colour change",
         "stops written as colour changes"},
        {"borer sections (types 8 and 9)", "their holes become ordinary stitches",
         ChangeKind::kKind, isHole, name + " has no borer: ", "borer hole written as a stitch",
         "borer holes written as stitches"},
        {"machine commands (types 4 and 6)", "stitches", ChangeKind::kAdded, isCommand,
         name + " has no machine commands: ", "command stitch written as a stitch",
         "command stitches written as stitches"},
        {"stitches longer than " + move + " on an axis, with `--long-stitch split`",
         "cut into equal stitches that fit, a needle point at each", ChangeKind::kAdded, notCommand,
         name + " cuts stitches longer than " + move + ": ", "needle point added",
         "needle points added"},
        {"colour numbers: it counts its colour changes, " + cycle + " and again from 0",
         "that count", ChangeKind::kColor, any,
         name + " numbers colours by its colour changes, " + cycle + ": ",
         "stitch comes back with another colour number",
         "stitches come back with another colour number"},
    };
}

} // namespace

std::vector<FormatLoss> PatLosses() {
    const std::string maxColor = std::to_string(kPatMaxColor);
    return {
        trimLoss(),
        {"plain stops (type 3)", "jumps: the machine does not stop there", ChangeKind::kMissing,
         isPlainStop, "PAT has no plain stop: ", "stop written as a jump",
         "stops written as jumps"},
        {"the move to a stitch of type 4 (a machine command)",
         "not written: every later stitch comes back shifted by it", ChangeKind::kMoved, isCommand,
         "PAT writes no move for a stitch of type 4: ", "stitch comes back elsewhere",
         "stitches come back elsewhere"},
        {"the move to a colour stop (type 2) away from the last needle point",
         "a stitch: the needle goes down where the machine then stops", ChangeKind::kAdded,
         isColorStop, "PAT writes the move to a colour stop as a stitch: ", "stitch added",
         "stitches added"},
        {"colour numbers above " + maxColor, "read back as " + maxColor, ChangeKind::kColor,
         isHighColor, "PAT keeps colour numbers up to " + maxColor + ": ",
         "stitch comes back with another colour number",
         "stitches come back with another colour number"},
        {"a colour number that changes without a colour stop",
         "the colour number of the colour stop before", ChangeKind::kColor, any,
         "PAT changes colours only at colour stops: ",
         "stitch comes back with another colour number",
         "stitches come back with another colour number"},
    };
}

std::vector<FormatLoss> T15Losses() {
    const std::string cycle = "0 to " + std::to_string(kT15ColorCount - 1);
    return {
        trimLoss(),
        {"plain stops (type 3)", "colour changes: the colour number after them goes up",
         ChangeKind::kColor, isPlainStop, "T15 has no plain stop: ",
         "stop written as a colour change", "stops written as colour changes"},
        {"ordinary stitches no longer than MIN_STITCH from the last point written (of no "
         "length below 1), but the first and one where a jump lands",
         "left out", ChangeKind::kMissing, isOrdinary, "", "stitch {length} left out",
         "stitches {length} left out", "MIN_STITCH"},
        {"machine commands of type 6", "stops", ChangeKind::kAdded, isCommand6,
         "T15 has no machine commands: ", "command stitch written as a stop",
         "command stitches written as stops"},
        {"machine commands of type 4", "plain frame moves: a stitch where they move",
         ChangeKind::kAdded, isOtherCommand, "T15 has no machine commands: ",
         "command stitch written as a stitch", "command stitches written as stitches"},
        {"stitches longer than one machine step (MAX_STITCH) on an axis, outside borer "
         "sections, with `--long-stitch split`",
         "cut into equal stitches that fit, a needle point at each (by default such a stitch "
         "travels by jumps and keeps its one needle point)",
         ChangeKind::kAdded, notCommand, "T15 cuts stitches longer than MAX_STITCH: ",
         "needle point added", "needle points added", nullptr, true},
        {"colour numbers: it counts its stops, " + cycle + " and again from 0", "that count",
         ChangeKind::kColor, any, "T15 numbers colours by its stops, " + cycle + ": ",
         "stitch comes back with another colour number",
         "stitches come back with another colour number"},
    };
}

std::vector<FormatLoss> DstLosses() {
    const std::string dstMm = Millimetres(kDstMaxMove);
    const std::string dstCycle = "0 to " + std::to_string(kDstColorsPerCycle - 1);
    return {
        {"plain stops (type 3)", "colour changes", ChangeKind::kColor, isPlainStop,
         "DST has no plain stop: ", "stop written as a colour change",
         "stops written as colour changes"},
        {"borer sections (types 8 and 9)", "their holes become ordinary stitches",
         ChangeKind::kKind, isHole, "DST has no borer: ", "borer hole written as a stitch",
         "borer holes written as stitches"},
        {"machine commands (types 4 and 6)", "stitches", ChangeKind::kAdded, isCommand,
         "DST has no machine commands: ", "command stitch written as a stitch",
         "command stitches written as stitches"},
        {"stitches longer than " + dstMm + " on an axis, with `--long-stitch split`",
         "cut into equal stitches that fit, a needle point at each (by default such a stitch "
         "travels by jumps and keeps its one needle point)",
         ChangeKind::kAdded, notCommand, "DST cuts stitches longer than " + dstMm + ": ",
         "needle point added", "needle points added"},
        {"colour numbers: it counts its colour changes, " + dstCycle + " and again from 0",
         "that count", ChangeKind::kColor, any,
         "DST numbers colours by its colour changes, " + dstCycle + ": ",
         "stitch comes back with another colour number",
         "stitches come back with another colour number"},
    };
}

std::vector<FormatLoss> ExpLosses() {
    return pairLosses("EXP");
}

std::vector<FormatLoss> JefLosses() {
    return pairLosses("JEF");
}

namespace {

// The rows of every format, in the order of the formats, then those of any
// format.
std::vector<FormatLoss> allLosses() {
    std::vector<FormatLoss> losses;
    for (const DesignFormat& format : DesignFormats())
        if (format.losses)
            for (FormatLoss& loss : format.losses()) {
                loss.extension = format.extension;
                losses.push_back(std::move(loss));
            }
    for (FormatLoss& loss : anyFormatLosses())
        losses.push_back(std::move(loss));
    return losses;
}

// "of 0.1 mm or less" for a setting of 1; a stitch of no length below that.
std::string lengthUpTo(int units) {
    return units < 1 ? "of no length" : "of " + Millimetres(units) + " or less";
}

void replace(std::string& text, const std::string& what, const std::string& by) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), by);
}

} // namespace

std::string Millimetres(int units) {
    const int tenths = units < 0 ? -units : units;
    return std::string(units < 0 ? "-" : "") + std::to_string(tenths / 10) + "." +
           std::to_string(tenths % 10) + " mm";
}

const std::vector<FormatLoss>& FormatLosses() {
    static const std::vector<FormatLoss> losses = allLosses();
    return losses;
}

ChangeSummary::ChangeSummary(const char* extension, bool split) : m_counts(FormatLosses().size()) {
    const std::vector<FormatLoss>& losses = FormatLosses();
    for (std::size_t i = 0; i < losses.size(); ++i)
        if ((!*losses[i].extension || std::string(extension) == losses[i].extension) &&
            (split || !losses[i].splitOnly))
            m_rows.push_back(i);
}

void ChangeSummary::Add(const DesignChange& change) {
    if (change.kind == ChangeKind::kTooMany) {
        m_tooMany = true;
        return;
    }
    for (const std::size_t i : m_rows) {
        const FormatLoss& loss = FormatLosses()[i];
        if (!loss.concerns || loss.kind != change.kind || !loss.concerns(change))
            continue;
        if (m_counts[i].n++ == 0)
            m_counts[i].first = change.index;
        return;
    }
}

void ChangeSummary::AddDesign(const Design& design) {
    const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                  [](std::size_t i) { return !FormatLosses()[i].concerns; });
    if (row == m_rows.end())
        return;
    Count& count = m_counts[*row];
    NeedlePointWalk walk(design);
    for (NeedlePoint p; walk.Next(p);)
        if (p.trimStart >= 0 && count.n++ == 0)
            count.first = p.trimStart;
}

std::vector<std::string> ChangeSummary::Lines(const SettingValue& settingValue) const {
    // Counts taken up to where the alignment gave up would be no count.
    if (m_tooMany)
        return {"the design changed in more than " + std::to_string(kMaxDesignChanges) +
                " places: compare the read-back with the design"};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < m_counts.size(); ++i) {
        const Count& c = m_counts[i];
        if (c.n == 0)
            continue;
        const FormatLoss& loss = FormatLosses()[i];
        std::string what = c.n == 1 ? loss.one : loss.many;
        std::string setting;
        if (loss.setting) {
            const int value = settingValue(loss.setting);
            replace(what, "{length}", lengthUpTo(value));
            setting = std::string(loss.setting) + " " + std::to_string(value) + "; ";
        }
        lines.push_back(loss.lead + std::to_string(c.n) + " " + what + " (" + setting +
                        "first: stitch " + std::to_string(c.first) + ")");
    }
    return lines;
}
