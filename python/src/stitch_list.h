#ifndef SCHIFFLI_PYTHON_STITCH_LIST_H
#define SCHIFFLI_PYTHON_STITCH_LIST_H

#include "tools/schiffli/formats/design.h"

#include <pybind11/pybind11.h>

#include <memory>

// A design's stitches are shared with every NumPy array that views them, so
// that an array stays valid after its design was given other stitches.
using SharedDesign = std::shared_ptr<Design>;

// The NumPy record of one stitch: the stitch model's own bytes, so that an
// array views a design's stitches in place. Raises ImportError at import
// when the model's layout is not the one the record describes.
void CheckStitchLayout();

// _schiffli.StitchList and _schiffli.STITCH_DTYPE.
void BindStitchList(pybind11::module_& m);

#endif
