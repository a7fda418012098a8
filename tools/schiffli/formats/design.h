#ifndef SCHIFFLI_TOOLS_DESIGN_H
#define SCHIFFLI_TOOLS_DESIGN_H

#include "schiffli/schiffli.h"

// A design as every format of the tool reads and writes it.
using Design = TevXArray<TevStitch>;

#endif
