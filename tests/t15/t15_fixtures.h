#ifndef SCHIFFLI_TESTS_T15_T15_FIXTURES_H
#define SCHIFFLI_TESTS_T15_T15_FIXTURES_H

#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A stitch as the tests write it: type, point, colour and machine record code.
struct Stitch {
    int type;
    int x;
    int y;
    int color = 0;
    int code = 0;

    bool operator==(const Stitch& o) const {
        return type == o.type && x == o.x && y == o.y && color == o.color && code == o.code;
    }
};

std::ostream& operator<<(std::ostream& os, const Stitch& s);

using Design = std::vector<Stitch>;
using Settings = std::vector<std::pair<const wchar_t*, int>>;

TevXArray<TevStitch> ToList(const Design& design);
Design FromList(const TevXArray<TevStitch>& list);

void Apply(CSaurerFile& f, const Settings& settings);

// The 396 header bytes with the given block count in bytes 0 to 3.
Bytes Header(unsigned blocks);

// The records between the lead-in of `leadIn` records and the closing run of
// `closingRun` records, the closing stop included, as hex.
std::string Body(const Bytes& file, int leadIn = 99, int closingRun = 200);

// Writes and reads T15 files in the test's directory.
class T15Test : public TempDirTest {
protected:
    Bytes Write(const Design& design, const Settings& settings = {});
    // The result of Read, the list it gives in `out`.
    int Read(const Bytes& file, Design& out, const Settings& settings = {});
};

#endif
