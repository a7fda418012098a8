/*
 * Defines the array's special members, which leave the work to the vector base, and holds the
 * explicit instantiation that the header declares extern.
 */
#include "schiffli/needles/needles_pattern_array.h"

template class std::vector<TevSaurerNeedlesPattern>;

TevSaurerNPArray::TevSaurerNPArray() = default;

TevSaurerNPArray::TevSaurerNPArray(const TevSaurerNPArray& other)
    : std::vector<TevSaurerNeedlesPattern>(other) {}

TevSaurerNPArray& TevSaurerNPArray::operator=(const TevSaurerNPArray& other) {
    if (this != &other)
        std::vector<TevSaurerNeedlesPattern>::operator=(other);
    return *this;
}

TevSaurerNPArray::~TevSaurerNPArray() = default;
