#ifndef SCHIFFLI_TESTS_SUPPORT_T15_ROUND_TRIP_H
#define SCHIFFLI_TESTS_SUPPORT_T15_ROUND_TRIP_H

#include "schiffli/core/saurer_file.h"

#include <optional>
#include <ostream>
#include <vector>

// What a T15 round trip must give back, shared by the tests and the fuzzer:
// the needle points of a design (every stitch the needle goes down for) with
// their types, in order. Jumps are travel and are not compared.

struct T15NeedlePoint {
    int type;
    short x;
    short y;

    bool operator==(const T15NeedlePoint& o) const {
        return type == o.type && x == o.x && y == o.y;
    }
};

std::ostream& operator<<(std::ostream& os, const T15NeedlePoint& p);

// The needle points of a list as the reader gave it.
std::vector<T15NeedlePoint> T15NeedlePoints(const TevXArray<TevStitch>& stitches);

// The needle points that saving `design` with the settings of `converter`
// and reading the file back with them gives. None for a design outside what
// the rules cover: a type the host does not produce, borer stitches out of
// turn, a negative MIN_STITCH, or a move of type 4 or 8 with the needle down
// that takes more than one machine step.
std::optional<std::vector<T15NeedlePoint>>
ExpectedT15NeedlePoints(const TevXArray<TevStitch>& design, const CSaurerFile& converter);

#endif
