/*
 * Holds the one table that ties each design extension to the functions that load, save, dump,
 * check and describe it. Callers look a row up by extension and call through its pointers. The
 * codecs that work on bytes in memory fill their load entries from the LoadWith template, which
 * turns a decoder into a function of the signature the table needs.
 */
#include "schiffli/exp/exp_reader.h"
#include "schiffli/exp/exp_writer.h"
#include "schiffli/jef/jef_reader.h"
#include "schiffli/jef/jef_writer.h"
#include "tools/schiffli/examine/dst_examine.h"
#include "tools/schiffli/examine/pat_examine.h"
#include "tools/schiffli/examine/studio_examine.h"
#include "tools/schiffli/examine/t15_examine.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/dst_format.h"
#include "tools/schiffli/formats/encoded_format.h"
#include "tools/schiffli/formats/machine_formats.h"
#include "tools/schiffli/formats/stitch_csv.h"
#include "tools/schiffli/formats/stitch_json.h"
#include "tools/schiffli/formats/studio_formats.h"

// A new format joins with one entry (and the include of its header).
const std::vector<DesignFormat>& DesignFormats() {
    // Values go to the members by position, so an operation a format lacks needs its nullptr to
    // keep the later ones in place; a row that ends early leaves the last member at its default.
    // Extensions must be unique, since a lookup stops at the first match.
    static const std::vector<DesignFormat> all = {
        {"t15", "T15", LoadMachineDesign, SaveMachineDesign, nullptr, DumpT15, CheckT15, InfoT15,
         SaveMachineBuilt, LoadMachineBytes, true},
        {"pat", "PAT", LoadMachineDesign, SaveMachineDesign, nullptr, DumpPat, CheckPat, nullptr,
         SaveMachineBuilt, LoadMachineBytes},
        {"csv", "CSV stitch list", LoadCsvDesign, SaveCsvDesign, ReadStitchCsv, nullptr, nullptr,
         nullptr, nullptr, nullptr},
        {"json", "JSON stitch list", LoadJsonDesign, SaveJsonDesign, ReadStitchJson, nullptr,
         nullptr, nullptr, nullptr, nullptr},
        {"dst", "DST", LoadDstDesign, SaveDstDesign, nullptr, DumpDst, CheckDstFile, nullptr,
         SaveDstBuilt, nullptr, true},
        {"exp", "EXP", LoadWith<DecodeExp>, SaveWith<EncodeExp>, nullptr, DumpExp, CheckExpFile,
         nullptr, SaveBuiltWith<EncodeExp, DecodeExp>, nullptr, true},
        {"jef", "JEF", LoadWith<DecodeJef>, SaveWith<EncodeJef>, nullptr, DumpJef, CheckJefFile,
         InfoJef, SaveBuiltWith<EncodeJef, DecodeJef>, nullptr, true},
        {"pes", "PES", LoadWith<DecodePesDesign>, SavePesDesign, nullptr, DumpPes, CheckPesFile,
         InfoPes, nullptr, nullptr},
    };
    // The table is built on the first call and never changes, so pointers to its rows stay valid.
    return all;
}
