#include "tools/schiffli/formats/studio_formats.h"

#include "schiffli/exp/exp_reader.h"
#include "schiffli/exp/exp_writer.h"
#include "schiffli/jef/jef_reader.h"
#include "schiffli/jef/jef_writer.h"
#include "schiffli/pes/pes_reader.h"
#include "tools/schiffli/formats/encoded_format.h"

#include <utility>

namespace fs = std::filesystem;

namespace {

bool decodePes(const unsigned char* data, std::size_t size, Design& design, std::string& error) {
    PesDesign pes;
    if (!DecodePes(data, size, pes, error))
        return false;
    design = std::move(pes.stitches);
    return true;
}

} // namespace

bool LoadExpDesign(const fs::path& path, const DesignOptions&, Design& design, std::string& error) {
    return LoadDecoded(path, DecodeExp, design, error);
}

bool SaveExpDesign(const fs::path& path, const DesignOptions& options, const Design& design,
                   std::string& error) {
    return WriteEncoded(path, EncodeExp(design, options.splitLongStitches), error);
}

bool SaveExpBuilt(const fs::path& path, const DesignOptions& options, const Design& design,
                  const BuiltFileUse& finish, std::string& error) {
    return FinishEncoded(path, EncodeExp(design, options.splitLongStitches), DecodeExp, finish,
                         error);
}

bool LoadJefDesign(const fs::path& path, const DesignOptions&, Design& design, std::string& error) {
    return LoadDecoded(path, DecodeJef, design, error);
}

bool SaveJefDesign(const fs::path& path, const DesignOptions& options, const Design& design,
                   std::string& error) {
    return WriteEncoded(path, EncodeJef(design, options.splitLongStitches), error);
}

bool SaveJefBuilt(const fs::path& path, const DesignOptions& options, const Design& design,
                  const BuiltFileUse& finish, std::string& error) {
    return FinishEncoded(path, EncodeJef(design, options.splitLongStitches), DecodeJef, finish,
                         error);
}

bool LoadPesDesign(const fs::path& path, const DesignOptions&, Design& design, std::string& error) {
    return LoadDecoded(path, decodePes, design, error);
}

bool SavePesDesign(const fs::path&, const DesignOptions&, const Design&, std::string& error) {
    error = "PES is read only: write DST, EXP or JEF for the studio's machines";
    return false;
}
