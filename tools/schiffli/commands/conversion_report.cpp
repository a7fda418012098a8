#include "tools/schiffli/commands/conversion_report.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"

#include <iostream>

int ReportConversion(const std::string& input, const std::string& output, bool converted,
                     const Conversion& done, const Failure& failure) {
    for (const std::string& warning : done.warnings)
        std::cerr << "warning: " << Printable(warning) << '\n';
    if (!converted)
        return ReportFailure(failure);
    std::cout << DisplayPath(FilePath(input)) << " -> " << DisplayPath(FilePath(output)) << ": " << done.stitches
              << (done.stitches == 1 ? " record, " : " records, ") << done.needlePoints
              << (done.needlePoints == 1 ? " needle point\n" : " needle points\n");
    return kExitOk;
}
