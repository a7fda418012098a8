#ifndef SCHIFFLI_TOOLS_DESIGN_FORMAT_H
#define SCHIFFLI_TOOLS_DESIGN_FORMAT_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"
#include "tools/schiffli/formats/file_fact.h"
#include "tools/schiffli/formats/finding.h"
#include "tools/schiffli/text_source.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The design a written file holds, read as the format's load reads the file;
// false with the failure when it does not read.
using ReadWritten = std::function<bool(Design& back, Failure& failure)>;

// The same a run of stitches at a time, where a format can: each call
// empties run and puts the next stitches in it, none once all are read;
// false with the failure as read gives it when the bytes do not read.
using ReadWrittenRun = std::function<bool(Design& run, Failure& failure)>;

// A file a save has built and not yet committed, which holds its bytes and
// its open target: read gives the design its bytes hold, and runs, when
// there is one, the same in runs; commit puts them on disk, false with the
// failure when that fails. The target goes, and no file is left, when the
// value goes uncommitted.
struct BuiltFile {
    ReadWritten read;
    std::function<bool(Failure& failure)> commit;
    ReadWrittenRun runs;
};

struct FormatLoss;

// One file format the tool reads and writes, each field named where its row
// is made (convert/format_registry.cpp). load and save report a failure in
// failure, without its path: the caller that named the file adds it. save
// must leave no file behind when it fails: write through
// WriteFileAtomically. The others may stay null: without dump, check and
// info, dump lists the design, check reports what stops it from being read
// and info shows the design alone.
struct DesignFormat {
    const char* extension = ""; // lower case, without the dot
    const char* name = "";      // as shown to people: "T15", "CSV stitch list"

    bool (*load)(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                 Failure& failure) = nullptr;
    bool (*save)(const std::filesystem::path& path, const DesignOptions& options,
                 const Design& design, Failure& failure) = nullptr;
    // The design from text in memory, for a format that reads from bytes, as
    // the text comes in; offset is where a failure was found, which the
    // failure's text tells by its line or stitch.
    bool (*read)(TextSource& text, Design& design, Failure& failure,
                 std::uint64_t& offset) = nullptr;
    // The first step of save: the file built in memory and its target
    // opened, for the caller to commit and to read while it goes to disk.
    std::optional<BuiltFile> (*build)(const std::filesystem::path& path,
                                      const DesignOptions& options, const Design& design,
                                      Failure& failure) = nullptr;
    // load from the file's whole bytes, read already; path names the file
    // for the format and the messages.
    bool (*loadBytes)(const std::filesystem::path& path, const DesignOptions& options,
                      const std::string& bytes, Design& design, Failure& failure) = nullptr;

    // One line per record to out, reading as it goes. False when the file is
    // empty or cut short; damage then says where.
    bool (*dump)(std::istream& in, std::ostream& out, std::string& damage) = nullptr;
    // Reports each finding; the input is the whole file.
    void (*check)(const std::string& bytes, const FindingSink& report) = nullptr;
    // What the file itself shows beyond its design; the input is the whole file.
    void (*info)(const std::string& bytes, std::vector<FileFact>& facts) = nullptr;

    // Whether the writer can stitch a long stitch in parts, a needle point at
    // each (DesignOptions::splitLongStitches).
    bool splitsLongStitches = false;
    // What the format cannot carry (convert/format_losses.h), without its
    // extension, which FormatLosses gives each row; null for a format that
    // carries every design.
    std::vector<FormatLoss> (*losses)() = nullptr;
};

// Every format, in the order that messages list them.
const std::vector<DesignFormat>& DesignFormats();

// "t15, pat, csv, json": for messages and help texts.
std::string FormatList();

// "T15, DST, EXP and JEF": the formats that can split a long stitch.
std::string LongStitchSplitters();

// Why split cannot be asked of the format ("PAT output cannot split a long
// stitch (T15, DST, EXP and JEF can)"); empty when it can.
std::string LongStitchRefusal(const char* formatName);

#endif
