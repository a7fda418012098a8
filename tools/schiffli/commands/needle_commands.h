#ifndef SCHIFFLI_TOOLS_NEEDLE_COMMANDS_H
#define SCHIFFLI_TOOLS_NEEDLE_COMMANDS_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/commands/machine_options.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_formats.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The commands' side for needle-pattern and design data files (see
// needle_formats.h). Each prints its own output and messages and returns
// the exit code.

// The patterns, their working needles and repeats at the profile's gauge,
// and the records. The options about working needles belong to designs.
int RunNeedleInfo(const std::string& file, bool json, const MachineProfile& profile,
                  const MachineArgs& args);
// What info --json prints of a needle file of the format that held data.
nlohmann::ordered_json NeedleInfoJson(const std::string& file, const NeedleFormat& format,
                                      const NeedleData& data, double gaugeMm);
int RunNeedleDump(const std::string& file);

// What a conversion of needle files did: the warnings, each "FILE: what" as
// printed, the patterns and, where both sides keep them, the records; the
// failure is of kind None when it converted.
struct NeedleConversion {
    Failure failure;
    std::vector<std::string> warnings;
    std::size_t patterns = 0;
    std::optional<std::size_t> records;
};
// Between .npf, .psr and their JSON text (needle_json.h), the kinds of both
// files worked out already.
NeedleConversion ConvertNeedleFile(const std::string& in, const FileKind& inKind,
                                   const std::string& out, const FileKind& outKind);
// The same, told as the command tells it.
int RunNeedleConvert(const std::string& in, const FileKind& inKind, const std::string& out,
                     const FileKind& outKind);

#endif
