#ifndef SCHIFFLI_BENCH_BENCH_DESIGN_H
#define SCHIFFLI_BENCH_BENCH_DESIGN_H

#include "schiffli/schiffli.h"

// A deterministic design of n stitches that looks like real work: ordinary
// moves of 5 to 120 units with satin zigzags, a jump of 300 to 3000 units
// about every 500 stitches, a colour stop every 50,000 and a borer section
// every 100,000.
TevXArray<TevStitch> MakeBenchDesign(int n);

// The same, made once per process and size.
const TevXArray<TevStitch>& BenchDesign(int n);

#endif
