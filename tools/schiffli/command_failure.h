#ifndef SCHIFFLI_TOOLS_COMMAND_FAILURE_H
#define SCHIFFLI_TOOLS_COMMAND_FAILURE_H

#include <string>

// A failure told rather than reported, by code that other callers share with
// the commands: the line after "schiffli: ", and whether it is a usage error.
struct CommandFailure {
    std::string message;
    bool usage = false;
};

#endif
