#ifndef SCHIFFLI_BENCH_LIST_FLOOR_H
#define SCHIFFLI_BENCH_LIST_FLOOR_H

// The floor of building a read's result: a fresh stitch list, reserved as a
// reader reserves it, filled with n stitches whose points each depend on the
// one before. Whatever a reader does, it does at least this beyond reading
// its file. Returns the seconds taken.
double ListFloorSeconds(int n);

#endif
