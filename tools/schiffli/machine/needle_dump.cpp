#include "tools/schiffli/machine/needle_commands.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include <iostream>

int RunNeedleDump(const std::string& file) {
    std::string bytes, error;
    if (!ReadWholeFile(file, bytes, error))
        return ReportFailure(DisplayPath(file) + ": " + error);
    if (FindNeedleFormat(file)->dump(bytes, std::cout))
        return kExitOk;
    std::cout.flush();
    return ReportFailure(DisplayPath(file) + ": the load refuses the file (see the last line)");
}
