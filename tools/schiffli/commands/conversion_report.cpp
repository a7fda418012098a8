#include "tools/schiffli/commands/conversion_report.h"

#include "tools/schiffli/commands/commands.h"

#include <iostream>

int ReportConversion(const std::string& input, const std::string& output, bool converted,
                     const Conversion& done, const std::string& error) {
    for (const std::string& warning : done.warnings)
        std::cerr << "warning: " << warning << '\n';
    if (!converted)
        return ReportFailure(error);
    std::cout << input << " -> " << output << ": " << done.stitches
              << (done.stitches == 1 ? " stitch\n" : " stitches\n");
    return kExitOk;
}
