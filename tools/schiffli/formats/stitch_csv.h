#ifndef SCHIFFLI_TOOLS_STITCH_CSV_H
#define SCHIFFLI_TOOLS_STITCH_CSV_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_options.h"
#include "tools/schiffli/formats/stitch_text.h"
#include "tools/schiffli/formats/text_bytes.h"
#include "tools/schiffli/text_source.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The stitch list as CSV: the header line type,x,y,color,code,arg1,arg2, then
// one line of seven decimal integers per stitch. Lines end in \n.
//
// On input, lines may end in \r\n, spaces and tabs may stand around names and
// values, and blank lines and lines starting with # are passed over, before
// the header too.

// Longest line a list may hold, not counting its end.
constexpr std::size_t kMaxCsvLineBytes = 4096;

// Replaces bytes with the list of the design.
void WriteStitchCsv(const Design& design, TextBytes& bytes);
// Gives the same bytes to out, a run at a time.
void WriteStitchCsv(const Design& design, const TextSink& out);

// Reads a whole list. On a malformed line, error names its number and the
// design is left empty; no line is looked at beyond kMaxCsvLineBytes.
bool ReadStitchCsv(std::string_view bytes, Design& design, std::string& error);
// The same; offset is then where that line starts.
bool ReadStitchCsv(std::string_view bytes, Design& design, std::string& error,
                   std::uint64_t& offset);
// The same as the text comes in: nothing beyond the line at fault is read.
// The failure is the damage, its text naming the line.
bool ReadStitchCsv(TextSource& text, Design& design, Failure& failure, std::uint64_t& offset);

class CsvReader;

// Reads a list a run at a time, for a caller that compares it as it comes:
// each Next empties run and puts up to most of the next stitches in it,
// none once all are read; false with the failure ReadStitchCsv gives when
// the text does not read.
class CsvRuns {
public:
    explicit CsvRuns(TextSource& text);
    CsvRuns(const CsvRuns&) = delete;
    CsvRuns& operator=(const CsvRuns&) = delete;
    ~CsvRuns();

    bool Next(Design& run, int most, Failure& failure);

private:
    std::unique_ptr<CsvReader> m_reader;
};

bool LoadCsvDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                   Failure& failure);
bool SaveCsvDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, Failure& failure);
// The save's first step: the list made on a thread of its own, written by
// the commit and read back as far as it is made.
std::optional<BuiltFile> BuildCsvFile(const std::filesystem::path& path,
                                      const DesignOptions& options, const Design& design,
                                      Failure& failure);

#endif
