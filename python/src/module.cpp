#include "python/src/bindings.h"
#include "python/src/call_settings.h"
#include "python/src/failure.h"
#include "python/src/stitch_list.h"

PYBIND11_MODULE(_schiffli, m) {
    m.doc() = "The native part of the schiffli package; use the package itself.";
    CheckStitchLayout();
    RegisterFailures();
    BindStitchList(m);
    BindSettings(m);
    BindDesignFiles(m);
    BindNeedleFiles(m);
    BindExamineFiles(m);
    BindInfo(m);
    BindRender(m);
    BindEditDesigns(m);
}
