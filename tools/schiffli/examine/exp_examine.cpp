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

const unsigned char* Data(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

} // namespace

bool DumpExp(std::istream& in, std::ostream& out, std::string& damage) {
    const std::string bytes = ReadAll(in);
    out << "offset  bytes  record  after\n";
    if (bytes.empty()) {
        damage = "the file is empty";
        return false;
    }
    return DumpMoves(Data(bytes), bytes.size(), 0, kExp, out, damage);
}

void CheckExpFile(const std::string& bytes, const FindingSink& report) {
    const MoveTotals totals = TotalMoves(Data(bytes), bytes.size(), 0, kExp);
    CheckMoves(Data(bytes), bytes.size(), 0, kExp, totals, report);
}
