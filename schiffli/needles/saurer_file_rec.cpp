/*
 * Defines how records and file headers are created and copied; a new record starts with a value of
 * 0.
 */
#include "schiffli/needles/saurer_data.h"

#include <cstring>

static_assert(sizeof(TevSaurerFileHeader) == 256, "the header is the first 256 bytes of a file");

TevSaurerFileRec::TevSaurerFileRec() : value(0) {}

TevSaurerFileRec::TevSaurerFileRec(const TevSaurerFileRec& other)
    : value(other.value), saurer(other.saurer) {}

TevSaurerFileRec& TevSaurerFileRec::operator=(const TevSaurerFileRec& other) {
    value = other.value;
    saurer = other.saurer;
    return *this;
}

TevSaurerFileHeader& TevSaurerFileHeader::operator=(const TevSaurerFileHeader& other) {
    // Copies all 256 bytes, reserved ones included; memmove also allows a header to be assigned to
    // itself.
    std::memmove(data, other.data, sizeof data);
    return *this;
}
