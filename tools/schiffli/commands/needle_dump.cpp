/*
 * Dumps the raw content of a needle file to standard output and fails if the dump reports that the
 * file would not load. The file's kind must have a needle format, because its pointer is used
 * without a test.
 */
#include "tools/schiffli/commands/needle_commands.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include <iostream>

int RunNeedleDump(const std::string& file) {
    std::string bytes, error;
    if (!ReadWholeFile(FilePath(file), bytes, error))
        return ReportFailure(DisplayPath(FilePath(file)) + ": " + error);
    if (FileKindOf(FilePath(file)).needles->dump(bytes, std::cout))
        return kExitOk;
    // The error message points to the last line of the dump, so that line has to be out before the
    // message is reported.
    std::cout.flush();
    return ReportFailure(DisplayPath(FilePath(file)) +
                         ": the load refuses the file (see the last line)");
}
