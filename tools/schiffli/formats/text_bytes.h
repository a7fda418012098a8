#ifndef SCHIFFLI_TOOLS_TEXT_BYTES_H
#define SCHIFFLI_TOOLS_TEXT_BYTES_H

#include "schiffli/host/large_block.h"

#include <string>

// The bytes of a text file the tool writes. A large one lives in a block
// mapped on its own, on huge pages, as the library keeps large files: fresh
// memory of tens of megabytes otherwise costs a page fault per small page.
using TextBytes = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

#endif
