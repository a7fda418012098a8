#ifndef SCHIFFLI_TOOLS_COMMANDS_CONVERSION_REPORT_H
#define SCHIFFLI_TOOLS_COMMANDS_CONVERSION_REPORT_H

#include "tools/schiffli/convert/conversion.h"

#include <string>

// What convert and edit print of one conversion: its warnings on stderr,
// then the failure, or "IN -> OUT: N stitches". Returns the exit code.
int ReportConversion(const std::string& input, const std::string& output, bool converted,
                     const Conversion& done, const Failure& failure);

#endif
