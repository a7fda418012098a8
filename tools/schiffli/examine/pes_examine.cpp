#include "tools/schiffli/examine/move_examine.h"
#include "tools/schiffli/examine/studio_examine.h"

#include "schiffli/pes/pes_header.h"
#include "schiffli/pes/pes_records.h"

#include <algorithm>
#include <ostream>

namespace {

const MoveFormat kPes = {
    [](const unsigned char* data, std::size_t size, std::size_t from, const MoveVisit& visit) {
        return WalkPecRecords(data, size, from, visit);
    },
    false, true, 1, true};

// The versions files carry, from the first to the sixth and those after.
const char* const kKnownVersions[] = {"0001", "0020", "0022", "0030", "0040", "0050", "0055",
                                      "0056", "0060", "0070", "0080", "0090", "0100"};

std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        out += (c >= 0x20 && c < 0x7F) ? char(c) : '.';
    return out;
}

std::string ThreadsText(const PesHeader& h) {
    std::string text = std::to_string(h.threadCount);
    for (std::size_t i = 0; i < h.threads.size(); ++i)
        text += (i ? ", " : ": palette ") + std::to_string(h.threads[i]);
    return text;
}

void HeaderLines(const PesHeader& h, std::ostream& out) {
    const auto line = [&out](std::size_t offset, const std::string& text) {
        out << offset << "  " << text << "  header\n";
    };
    line(0, "#PES" + Printable(h.version));
    line(kPesPecOffsetAt, "PEC block at " + std::to_string(h.pecOffset));
    line(h.pecOffset + kPecLabelAt, h.hasLabel ? "LA:" + h.label : "no label");
    line(h.pecOffset + kPecLastThreadAt, "threads " + ThreadsText(h));
    line(h.pecOffset + kPecPictureOffsetAt,
         "picture " + std::to_string(h.pictureOffset) + " behind the second section");
    line(h.pecOffset + kPecWidthAt,
         "width " + std::to_string(h.width) + ", height " + std::to_string(h.height));
}

} // namespace

bool DumpPes(std::istream& in, std::ostream& out, std::string& damage) {
    return DumpHeaderAndMoves<PesHeader>(in, out, damage, kPes, ParsePesHeader, HeaderLines,
                                         [](const PesHeader& h) { return h.recordsAt; });
}

void CheckPesFile(const std::string& bytes, const FindingSink& report) {
    PesHeader h;
    Failure failure;
    if (!ParsePesHeader(BytesOf(bytes), bytes.size(), h, failure))
        return report({0, failure.Cause()});
    if (std::none_of(std::begin(kKnownVersions), std::end(kKnownVersions),
                     [&h](const char* v) { return h.version == v; }))
        report(Note(kPesVersionAt, "version \"" + Printable(h.version) + "\" is no known one"));
    const MoveTotals t = TotalMoves(BytesOf(bytes), bytes.size(), h.recordsAt, kPes);
    if (!h.hasLabel)
        report(Note(h.pecOffset, "the PEC block has no LA: label"));
    if (t.inRange) {
        CompareField(h.pecOffset + kPecLastThreadAt, "thread count", h.threadCount,
                     t.colorChanges + 1, report);
        const std::size_t recordsEnd = t.end.offset - (h.pecOffset + kPecSecondAt);
        if (t.end.reason == MoveWalkStop::kEndRecord && h.pictureOffset < recordsEnd)
            report(Note(h.pecOffset + kPecPictureOffsetAt,
                        "the picture offset says " + std::to_string(h.pictureOffset) +
                            ", inside the records, which run to " + std::to_string(recordsEnd)));
        CompareField(h.pecOffset + kPecWidthAt, "width", h.width, t.maxX - t.minX, report);
        CompareField(h.pecOffset + kPecHeightAt, "height", h.height, t.maxY - t.minY, report);
    }
    CheckMoves(BytesOf(bytes), bytes.size(), h.recordsAt, kPes, t, report);
}

void InfoPes(const std::string& bytes, std::vector<FileFact>& facts) {
    PesHeader h;
    Failure failure;
    if (!ParsePesHeader(BytesOf(bytes), bytes.size(), h, failure))
        return;
    FileFact version{"version", Printable(h.version), {}};
    if (std::all_of(h.version.begin(), h.version.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        version.values.push_back({"number", std::uint64_t(std::stoul(h.version))});
    facts.push_back(version);
    facts.push_back({"threads", ThreadsText(h), {{"count", std::uint64_t(h.threadCount)}}});
}
