#ifndef SCHIFFLI_NEEDLES_SAURER_DATA_H
#define SCHIFFLI_NEEDLES_SAURER_DATA_H

#include "schiffli/export.h"
#include "schiffli/host/tev_saurer.h"
#include "schiffli/needles/needles_pattern_array.h"

#include <cstdint>
#include <vector>

// One machine record of a design with a byte of the host's that the library
// keeps without reading it.
struct SCHIFFLI_API TevSaurerFileRec {
    TevSaurerFileRec();
    TevSaurerFileRec(const TevSaurerFileRec& other);
    TevSaurerFileRec& operator=(const TevSaurerFileRec& other);

    std::uint8_t value;
    TevSaurer saurer;
};

#if defined(__GNUC__)
#define SCHIFFLI_ANONYMOUS_STRUCT __extension__ struct
#else
#define SCHIFFLI_ANONYMOUS_STRUCT struct
#endif

// The first 256 bytes of a design data file; words 2 to 63 are reserved.
union SCHIFFLI_API TevSaurerFileHeader {
    unsigned char data[256];
    SCHIFFLI_ANONYMOUS_STRUCT {
        std::uint32_t signature;
        std::uint32_t version;
    };

    TevSaurerFileHeader() = default;
    TevSaurerFileHeader(const TevSaurerFileHeader& other) = default;
    TevSaurerFileHeader& operator=(const TevSaurerFileHeader& other);
};

#undef SCHIFFLI_ANONYMOUS_STRUCT

// The design data file (".PSR" beside the design): the needle patterns
// whole, and the records. A save replaces the file only when complete;
// patterns of 0 needles cannot be saved.
SCHIFFLI_API bool saveSaurerData(const wchar_t* path, const TevSaurerNPArray& patterns,
                                 const std::vector<TevSaurerFileRec>& records);
// A wrong header leaves both containers as they were; a fault after it
// leaves them holding the entries before the fault.
SCHIFFLI_API bool loadSaurerData(const wchar_t* path, TevSaurerNPArray& patterns,
                                 std::vector<TevSaurerFileRec>& records);

#endif
