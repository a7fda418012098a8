#include "tools/schiffli/commands/commands.h"

#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/printable.h"

#include <iostream>

// Apart from the command line's own reports: the model's calls that report
// a failure themselves use it, in the command and in the page alike.
int ReportFailure(const std::string& message) {
    std::cerr << "schiffli: " << Printable(message) << '\n';
    return kExitFailed;
}

int ReportFailure(const Failure& failure) {
    return ReportFailure(FailureLine(failure));
}
