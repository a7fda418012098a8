#ifndef SCHIFFLI_TOOLS_DESIGN_INFO_H
#define SCHIFFLI_TOOLS_DESIGN_INFO_H

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/model/needle_figures.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// What the format tells of the file itself; nothing when it tells nothing
// or the file cannot be read again.
std::vector<FileFact> FileFacts(const std::string& file, const DesignFormat& format);

// The figures of `info --json` about a design (records by type, needle
// points, thread, travel, colours, bounding box, borer sections), from the
// design and the figures of its needle points at the float limit (in design
// units).
nlohmann::ordered_json DesignInfoJson(const Design& design, const NeedleFigures& figures,
                                      double floatLimit);

// The same for a design read from a file of the format: the file's name,
// format and size and its FileFacts first.
nlohmann::ordered_json DesignFileInfoJson(const std::string& file, const DesignFormat& format,
                                          const Design& design, const NeedleFigures& figures,
                                          double floatLimit);

#endif
