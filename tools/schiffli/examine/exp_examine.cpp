#include "tools/schiffli/examine/move_examine.h"
#include "tools/schiffli/examine/studio_examine.h"

#include "schiffli/exp/exp_layout.h"

#include <ostream>

namespace {

const MoveFormat kExp = {
    [](const unsigned char* data, std::size_t size, std::size_t from, const MoveVisit& visit) {
        return WalkBytePairs(data, size, from, ExpCodeKind, visit);
    },
    true, false, kPairSize, false};

} // namespace

bool DumpExp(std::istream& in, std::ostream& out, std::string& damage) {
    const std::string bytes = ReadAll(in);
    out << "offset  bytes  record  after\n";
    if (bytes.empty()) {
        damage = "the file is empty";
        return false;
    }
    return DumpMoves(BytesOf(bytes), bytes.size(), 0, kExp, out, damage);
}

void CheckExpFile(const std::string& bytes, const FindingSink& report) {
    const MoveTotals totals = TotalMoves(BytesOf(bytes), bytes.size(), 0, kExp);
    CheckMoves(BytesOf(bytes), bytes.size(), 0, kExp, totals, report);
}
