#ifndef SCHIFFLI_CODEC_LONG_MOVE_H
#define SCHIFFLI_CODEC_LONG_MOVE_H

// A move that one record of a format cannot take is cut into equal parts.
// Each format declares how far one record reaches and how its parts are
// rounded; every writer cuts, and every fast path checks, through this.

// How the ends of the parts are placed.
enum class MoveRounding {
    // Each end rounded half away from zero in doubles, with the fewest parts
    // whose every part but the last fits (the T15 machine's cut).
    Nearest,
    // Each end rounded towards zero in integers: the parts differ by at most
    // one and the fewest that fit are taken.
    TowardZero,
};

// What becomes of an ordinary stitch too long for one record.
enum class LongStitch {
    Travel, // jumps there, then the needle goes down once, at its end
    Split,  // stitched in its parts, a needle point at each
};

// The longest move of one record, on each axis apart, and its rounding.
struct StepLimit {
    int longest;
    MoveRounding rounding;

    // Too long: more than one record reaches. One unsigned compare an axis
    // (-longest..longest moved to 0..2 longest), as the writers' loops for
    // short stitches ask it of every stitch.
    constexpr bool TooLong(int dx, int dy) const {
        const unsigned span = 2u * static_cast<unsigned>(longest);
        return static_cast<unsigned>(dx) + static_cast<unsigned>(longest) > span ||
               static_cast<unsigned>(dy) + static_cast<unsigned>(longest) > span;
    }
};

// Too long for the machine: a stitched line longer than the longest stitch
// it takes, measured along the line. Such a stitch is reported, not cut.
constexpr bool TooLongForMachine(double length, double longest) {
    return length > longest;
}

// Half away from zero: the rounding of MoveRounding::Nearest.
int RoundHalfAway(double d);

// How many parts (dx, dy) is cut into: 1 when it is not too long.
int MoveParts(int dx, int dy, const StepLimit& limit);

// Where part i of n (1 to n) ends, from the move's start; part n ends at
// (dx, dy) itself.
struct MovePoint {
    int x, y;
};
MovePoint MovePartEnd(int dx, int dy, int i, int n, MoveRounding rounding);

// Calls put(sx, sy, last) for each part of (dx, dy) in order; the parts add
// up to the move exactly.
template <class Put> void CutMove(int dx, int dy, const StepLimit& limit, Put&& put) {
    const int n = MoveParts(dx, dy, limit);
    MovePoint done{0, 0};
    for (int i = 1; i <= n; ++i) {
        const MovePoint end = MovePartEnd(dx, dy, i, n, limit.rounding);
        put(end.x - done.x, end.y - done.y, i == n);
        done = end;
    }
}

#endif
