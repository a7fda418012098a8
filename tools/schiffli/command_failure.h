#ifndef SCHIFFLI_TOOLS_COMMAND_FAILURE_H
#define SCHIFFLI_TOOLS_COMMAND_FAILURE_H

#include "schiffli/platform/failure.h"

// A failure told rather than reported, by code that other callers share with
// the commands: a usage error (kind Usage) or the failure of a file.
using CommandFailure = Failure;

#endif
