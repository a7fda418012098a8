#ifndef SCHIFFLI_TOOLS_WEB_FINDING_PLACE_H
#define SCHIFFLI_TOOLS_WEB_FINDING_PLACE_H

#include <cstdint>
#include <string>

// Where a finding at a byte offset of the open file lies in its design, so
// that the page can show that stitch: {"ok", "stitch": the first stitch the
// record there gives, "count": the needle points up to it}. Only the machine
// formats, whose records the reader walks one by one, have such a place.
std::string FindingPlace(std::uint64_t offset);

#endif
