#ifndef SCHIFFLI_TOOLS_FABRIC_PREVIEW_H
#define SCHIFFLI_TOOLS_FABRIC_PREVIEW_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/machine/needle_row.h"
#include "tools/schiffli/render/render.h"

#include <cstdint>
#include <iosfwd>
#include <string>

// The design as the machine stitches it: a copy at each working needle of a
// window of the row, at the profile's gauge.
struct FabricPreview {
    MachineProfile profile;
    NeedleRow row;
    std::uint32_t from = 0;  // the window starts at the first working needle from here
    std::uint32_t count = 6; // working needles in the window
};

constexpr std::uint32_t kMaxFabricCopies = 200;

// From the options; false with the failure when they give no machine.
bool PrepareFabric(const MachineArgs& args, std::uint32_t from, std::uint32_t count,
                   FabricPreview& preview, Failure& failure);

// The picture, drawn by the renderer's picture function with the same rules
// as a single design's, plus the needle positions along the top (working
// needles dark and numbered) and the overlap of neighbouring copies shaded.
bool RenderFabric(RenderPictureFunction picture, const Design& design, const FabricPreview& preview,
                  RenderOptions options, PictureFormat format, std::ostream& out,
                  std::string& error);

#endif
