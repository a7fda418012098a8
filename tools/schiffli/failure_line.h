#ifndef SCHIFFLI_TOOLS_FAILURE_LINE_H
#define SCHIFFLI_TOOLS_FAILURE_LINE_H

#include "schiffli/platform/failure.h"

#include <string>

// The failure as the command's messages put it: "FILE: cause", or the cause
// alone when it concerns no file.
std::string FailureLine(const Failure& failure);

#endif
