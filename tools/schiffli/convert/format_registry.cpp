#include "schiffli/exp/exp_reader.h"
#include "schiffli/exp/exp_writer.h"
#include "schiffli/jef/jef_reader.h"
#include "schiffli/jef/jef_writer.h"
#include "tools/schiffli/convert/format_losses.h"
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

// Each row joins the format's reading and writing (formats/), its dump,
// check and info (examine/) and what it cannot carry (format_losses.h),
// which is why the table is made here, above all three. A new format joins
// with one row.
namespace {

DesignFormat named(const char* extension, const char* name) {
    DesignFormat format;
    format.extension = extension;
    format.name = name;
    return format;
}

// T15 and PAT, both through the library's converter.
DesignFormat machine(const char* extension, const char* name) {
    DesignFormat format = named(extension, name);
    format.load = LoadMachineDesign;
    format.save = SaveMachineDesign;
    format.build = BuildMachineFile;
    format.loadBytes = LoadMachineBytes;
    return format;
}

DesignFormat t15Format() {
    DesignFormat format = machine("t15", "T15");
    format.dump = DumpT15;
    format.check = CheckT15;
    format.info = InfoT15;
    format.splitsLongStitches = true;
    format.losses = T15Losses;
    return format;
}

DesignFormat patFormat() {
    DesignFormat format = machine("pat", "PAT");
    format.dump = DumpPat;
    format.check = CheckPat;
    format.losses = PatLosses;
    return format;
}

DesignFormat csvFormat() {
    DesignFormat format = named("csv", "CSV stitch list");
    format.load = LoadCsvDesign;
    format.save = SaveCsvDesign;
    format.read = ReadStitchCsv;
    format.build = BuildCsvFile;
    return format;
}

DesignFormat jsonFormat() {
    DesignFormat format = named("json", "JSON stitch list");
    format.load = LoadJsonDesign;
    format.save = SaveJsonDesign;
    format.read = ReadStitchJson;
    return format;
}

DesignFormat dstFormat() {
    DesignFormat format = named("dst", "DST");
    format.load = LoadDstDesign;
    format.loadBytes = LoadDstBytes;
    format.save = SaveDstDesign;
    format.build = BuildDstFile;
    format.dump = DumpDst;
    format.check = CheckDstFile;
    format.splitsLongStitches = true;
    format.losses = DstLosses;
    return format;
}

// EXP and JEF, codecs on bytes in memory that cut a long stitch as DST does.
template <EncodeDesign encode, DecodeBytes decode>
DesignFormat studio(const char* extension, const char* name) {
    DesignFormat format = named(extension, name);
    format.load = LoadWith<decode>;
    format.loadBytes = LoadBytesWith<decode>;
    format.save = SaveWith<encode>;
    format.build = BuildWith<encode, decode>;
    format.splitsLongStitches = true;
    return format;
}

DesignFormat expFormat() {
    DesignFormat format = studio<EncodeExp, DecodeExp>("exp", "EXP");
    format.dump = DumpExp;
    format.check = CheckExpFile;
    format.losses = ExpLosses;
    return format;
}

DesignFormat jefFormat() {
    DesignFormat format = studio<EncodeJef, DecodeJef>("jef", "JEF");
    format.dump = DumpJef;
    format.check = CheckJefFile;
    format.info = InfoJef;
    format.losses = JefLosses;
    return format;
}

// Read only: its save refuses with the reason.
DesignFormat pesFormat() {
    DesignFormat format = named("pes", "PES");
    format.load = LoadWith<DecodePesDesign>;
    format.loadBytes = LoadBytesWith<DecodePesDesign>;
    format.save = SavePesDesign;
    format.dump = DumpPes;
    format.check = CheckPesFile;
    format.info = InfoPes;
    return format;
}

} // namespace

const std::vector<DesignFormat>& DesignFormats() {
    static const std::vector<DesignFormat> all = {t15Format(),  patFormat(), csvFormat(),
                                                  jsonFormat(), dstFormat(), expFormat(),
                                                  jefFormat(),  pesFormat()};
    return all;
}
