#ifndef SCHIFFLI_PYTHON_BINDINGS_H
#define SCHIFFLI_PYTHON_BINDINGS_H

#include <pybind11/pybind11.h>

// Each part of _schiffli adds its functions; the pure-Python package on top
// gives them their documented form.
void BindDesignFiles(pybind11::module_& m);
void BindNeedleFiles(pybind11::module_& m);
void BindExamineFiles(pybind11::module_& m);
void BindInfo(pybind11::module_& m);
void BindRender(pybind11::module_& m);
void BindEditDesigns(pybind11::module_& m);

#endif
