#ifndef SCHIFFLI_BENCH_WHOLE_READ_FLOOR_H
#define SCHIFFLI_BENCH_WHOLE_READ_FLOOR_H

#include <string>

// The floor of a whole read: the file read whole into memory and, while it
// is held, a fresh stitch list of n stitches built from its bytes, each
// point depending on the one before; then the file's memory is given back,
// as a reader gives it back before its caller takes the list. Whatever a
// reader does, it does at least this, and it meets the same costs of
// taking and returning memory. Returns the seconds taken.
double WholeReadFloorSeconds(const std::string& path, int n);

#endif
