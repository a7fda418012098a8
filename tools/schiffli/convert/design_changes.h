#ifndef SCHIFFLI_TOOLS_DESIGN_CHANGES_H
#define SCHIFFLI_TOOLS_DESIGN_CHANGES_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/model/needle_points.h"

#include <functional>

// How the needle points of a design read back differ from those of the
// design that was written.
enum class ChangeKind {
    kMissing, // a needle point of the design has none in its place
    kAdded,   // a needle point read back has none in the design
    kMoved,   // the same needle point at another place
    kKind,    // the same place, another kind (a borer hole read as a stitch)
    kColor,   // the same needle point with another colour number
    kTooMany, // more than kMaxDesignChanges points left out and added in a
              // row: the comparison stops there rather than guess
};

// The most points left out and added in one stretch that a comparison
// aligns; usual conversions change a point or a few at a time.
constexpr int kMaxDesignChanges = 1000;

struct DesignChange {
    ChangeKind kind;
    int index;           // the stitch of the written design it concerns: for
                         // an added point, what it most likely comes from
    unsigned char type;  // that stitch's type; for a moved point, the type of
                         // what moved it (the first stitch without a needle
                         // point before the points began to move)
    unsigned char color; // that stitch's colour number
    NeedleKind was;      // the needle point of the design (not for kAdded)
    NeedleKind is;       // the needle point read back (not for kMissing)
};

// Compares the needle points of the two designs in one pass. Where they
// differ, the points are aligned by place as a diff aligns lines, with the
// fewest points left out and added (the same point in another place between
// points alike is one moved), and kind and colour are compared on the points
// aligned; a shift that moves every later point alike is followed as one.
// Each difference goes to report in stitch order; kTooMany ends the report.
void CompareDesigns(const Design& written, const Design& readBack,
                    const std::function<void(const DesignChange&)>& report);
// The same with the read-back in runs: more puts the next run in readBack,
// false when none is left. Runs are taken only as far as the comparison goes.
void CompareDesigns(const Design& written, const Design& readBack,
                    const std::function<bool()>& more,
                    const std::function<void(const DesignChange&)>& report);

#endif
