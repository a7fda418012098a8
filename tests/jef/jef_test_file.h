#ifndef SCHIFFLI_TESTS_JEF_JEF_TEST_FILE_H
#define SCHIFFLI_TESTS_JEF_JEF_TEST_FILE_H

#include "tests/support/test_files.h"

#include <string>

// A JEF file laid out by hand from the format's descriptions: two threads,
// so the records start at 0x74 + 2 * 8; a stitch to (10, 20), a jump of 20
// on x, a colour change in place, a stitch back to (20, 0), y up; the end.
// The hoop code is the caller's, its four room boxes say "does not fit".
inline Bytes JefTestFile(const std::string& hoopCode = "02",
                         const std::string& threads = "02 00 00 00") {
    return Concat({FromHex("84 00 00 00"),                                     // records at 132
                   FromHex("14 00 00 00"),                                     // flags
                   FromHex("32 30 32 34 30 31 30 35 30 39 33 30 30 30 71 20"), // date, version
                   FromHex(threads),                                           // threads
                   FromHex("07 00 00 00"),          // byte pairs, the end among them
                   FromHex(hoopCode + " 00 00 00"), // hoop
                   FromHex("00 00 00 00 14 00 00 00 1E 00 00 00 00 00 00 00"), // extents
                   Repeat(FromHex("FF FF FF FF"), 16),                         // room in four hoops
                   FromHex("0D 00 00 00 02 00 00 00"),                         // colour codes
                   FromHex("0D 00 00 00 0D 00 00 00"),                         // thread types
                   FromHex("0A 14  80 02 14 00  80 01 00 00  F6 EC  80 10")});
}

#endif
