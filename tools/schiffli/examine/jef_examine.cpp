#include "tools/schiffli/examine/move_examine.h"
#include "tools/schiffli/examine/studio_examine.h"

#include "schiffli/jef/jef_header.h"
#include "tools/schiffli/examine/record_dump.h"

#include <ostream>

namespace {

const MoveFormat kJef = {
    [](const unsigned char* data, std::size_t size, std::size_t from, const MoveVisit& visit) {
        return WalkBytePairs(data, size, from, JefCodeKind, visit);
    },
    true, true, kPairSize, false};

std::string HoopText(std::uint32_t code) {
    const JefHoop* hoop = FindJefHoop(code);
    if (!hoop)
        return std::to_string(code) + " (no known hoop)";
    return std::to_string(code) + " (" + std::to_string(hoop->width / 10) + " x " +
           std::to_string(hoop->height / 10) + " mm)";
}

std::string FourText(const std::array<std::int32_t, 4>& v) {
    return std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ", " +
           std::to_string(v[3]);
}

void HeaderLines(const JefHeader& h, std::ostream& out) {
    const auto line = [&out](std::size_t offset, const std::string& text) {
        out << offset << "  " << text << "  header\n";
    };
    line(kJefStitchOffsetAt, "stitch offset " + std::to_string(h.stitchOffset));
    line(kJefFlagsAt, "flags " + std::to_string(h.flags));
    line(kJefThreadCountAt, "threads " + std::to_string(h.threadCount));
    line(kJefPointCountAt, "byte pairs " + std::to_string(h.pointCount));
    line(kJefHoopAt, "hoop " + HoopText(h.hoop));
    line(kJefExtentsAt, "extents left, top, right, bottom " + FourText(h.extents));
    for (std::size_t b = 0; b < kJefHoopEdgeBoxes; ++b)
        line(kJefHoopEdgesAt + 16 * b, "room in hoop " + HoopText(std::uint32_t(kJefEdgeHoops[b])) +
                                           ": " + FourText(h.edges[b]));
    for (std::size_t i = 0; i < h.threads.size(); ++i)
        line(kJefThreadTableAt + 4 * i,
             "thread " + std::to_string(i) + " colour code " + std::to_string(h.threads[i]));
}

} // namespace

bool DumpJef(std::istream& in, std::ostream& out, std::string& damage) {
    return DumpHeaderAndMoves<JefHeader>(in, out, damage, kJef, ParseJefHeader, HeaderLines,
                                         [](const JefHeader& h) { return h.stitchOffset; });
}

void CheckJefFile(const std::string& bytes, const FindingSink& report) {
    JefHeader h;
    Failure failure;
    if (!ParseJefHeader(BytesOf(bytes), bytes.size(), h, failure))
        return report({0, failure.Cause()});
    const MoveTotals t = TotalMoves(BytesOf(bytes), bytes.size(), h.stitchOffset, kJef);
    const std::uint64_t tableEnd =
        kJefThreadTableAt + std::uint64_t(kJefThreadEntrySize) * h.threadCount;
    if (h.stitchOffset != tableEnd)
        report(Note(kJefStitchOffsetAt,
                    "header field stitch offset says " + std::to_string(h.stitchOffset) +
                        ", the thread table of " + std::to_string(h.threadCount) +
                        " threads ends at " + std::to_string(tableEnd)));
    if (t.inRange) {
        CompareField(kJefThreadCountAt, "thread count", h.threadCount, t.colorChanges + 1, report);
        // Files count their pairs with the end code or without it.
        if (long(h.pointCount) != t.pairs - 1)
            CompareField(kJefPointCountAt, "byte pairs", h.pointCount, t.pairs, report);
        const JefHoop* hoop = FindJefHoop(h.hoop);
        const std::array<std::int32_t, 4> extents = {std::int32_t(-t.minX), std::int32_t(t.maxY),
                                                     std::int32_t(t.maxX), std::int32_t(-t.minY)};
        if (!hoop)
            report(Note(kJefHoopAt, "hoop code " + std::to_string(h.hoop) + " is no known hoop"));
        else if (JefHoopRoom(*hoop, extents)[0] == kJefNoRoom)
            report(Note(kJefHoopAt, "the design does not fit its hoop " + HoopText(h.hoop)));
        const char* names[] = {"left extent", "top extent", "right extent", "bottom extent"};
        for (std::size_t i = 0; i < 4; ++i)
            CompareField(kJefExtentsAt + 4 * i, names[i], h.extents[i], extents[i], report);
    }
    CheckMoves(BytesOf(bytes), bytes.size(), h.stitchOffset, kJef, t, report);
}

void InfoJef(const std::string& bytes, std::vector<FileFact>& facts) {
    JefHeader h;
    Failure failure;
    if (!ParseJefHeader(BytesOf(bytes), bytes.size(), h, failure))
        return;
    const JefHoop* hoop = FindJefHoop(h.hoop);
    facts.push_back({"hoop",
                     HoopText(h.hoop),
                     {{"code", std::uint64_t(h.hoop)},
                      {"widthMm", std::uint64_t(hoop ? hoop->width / 10 : 0)},
                      {"heightMm", std::uint64_t(hoop ? hoop->height / 10 : 0)}}});
    std::string codes;
    for (std::uint32_t code : h.threads)
        codes += (codes.empty() ? "" : ", ") + std::to_string(code);
    facts.push_back(
        {"threads",
         std::to_string(h.threadCount) + (codes.empty() ? "" : ": colour codes " + codes),
         {{"count", std::uint64_t(h.threadCount)}}});
}
