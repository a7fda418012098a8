#include "tools/schiffli/failure_line.h"

#include "tools/schiffli/platform_files.h"

std::string FailureLine(const Failure& failure) {
    return failure.path.empty() ? failure.Cause()
                                : DisplayPath(failure.path) + ": " + failure.Cause();
}
