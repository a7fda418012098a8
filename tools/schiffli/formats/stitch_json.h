#ifndef SCHIFFLI_TOOLS_STITCH_JSON_H
#define SCHIFFLI_TOOLS_STITCH_JSON_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"
#include "tools/schiffli/formats/stitch_text.h"
#include "tools/schiffli/formats/text_bytes.h"
#include "tools/schiffli/text_source.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The stitch list as JSON: {"stitches": [{"type":0,"x":0,"y":0,"color":0,
// "code":0,"arg1":0,"arg2":0}, ...]}. Other keys of the outer object are
// ignored; a stitch must have exactly the seven keys, in any order.

// Replaces bytes with the list of the design.
void WriteStitchJson(const Design& design, TextBytes& bytes);
// Gives the same bytes to out, a run at a time.
void WriteStitchJson(const Design& design, const TextSink& out);

// Reads a whole list straight into the design, building no document. On an
// error the design is left empty; error names the stitch, or the byte
// offset where the text stops being JSON.
bool ReadStitchJson(std::string_view bytes, Design& design, std::string& error);
// The same; offset is then where the fault was found.
bool ReadStitchJson(std::string_view bytes, Design& design, std::string& error,
                    std::uint64_t& offset);
// The same as the text comes in: nothing beyond the fault is read. The
// failure is the damage, its text naming the stitch or the byte.
bool ReadStitchJson(TextSource& text, Design& design, Failure& failure, std::uint64_t& offset);

bool LoadJsonDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                    Failure& failure);
bool SaveJsonDesign(const std::filesystem::path& path, const DesignOptions& options,
                    const Design& design, Failure& failure);

#endif
