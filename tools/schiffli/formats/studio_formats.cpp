#include "tools/schiffli/formats/studio_formats.h"

#include "schiffli/pes/pes_reader.h"

#include <utility>

bool DecodePesDesign(const unsigned char* data, std::size_t size, Design& design,
                     Failure& failure) {
    PesDesign pes;
    if (!DecodePes(data, size, pes, failure))
        return false;
    design = std::move(pes.stitches);
    return true;
}

bool SavePesDesign(const std::filesystem::path&, const DesignOptions&, const Design&,
                   Failure& failure) {
    failure = Failure::Of(FailureKind::Unwritable,
                          "PES is read only: write DST, EXP or JEF for the studio's machines");
    return false;
}
