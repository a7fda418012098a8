#include "tools/schiffli/design_io.h"
#include "tools/schiffli/dst_format.h"
#include "tools/schiffli/machine_formats.h"
#include "tools/schiffli/pat_format.h"
#include "tools/schiffli/stitch_csv.h"
#include "tools/schiffli/stitch_json.h"
#include "tools/schiffli/t15_format.h"

// A new format joins with one entry (and the include of its header).
const std::vector<DesignFormat>& DesignFormats() {
    static const std::vector<DesignFormat> all = {
        {"t15", "T15", LoadMachineDesign, SaveMachineDesign, DumpT15, CheckT15},
        {"pat", "PAT", LoadMachineDesign, SaveMachineDesign, DumpPat, CheckPat},
        {"csv", "CSV stitch list", LoadCsvDesign, SaveCsvDesign, nullptr, nullptr},
        {"json", "JSON stitch list", LoadJsonDesign, SaveJsonDesign, nullptr, nullptr},
        {"dst", "DST", LoadDstDesign, SaveDstDesign, DumpDst, CheckDstFile},
    };
    return all;
}
