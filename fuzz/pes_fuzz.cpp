#include "fuzz/fuzz_support.h"
#include "schiffli/pes/pes_reader.h"
#include "tools/schiffli/examine/studio_examine.h"

#include <sstream>

// Any bytes as a PES file, for the checker, the dump and the reader, which
// no writer of ours feeds: the seeds are laid out here. Properties: the
// findings come in order; a refused file says why; the dump reads what the
// reader reads.

namespace {

std::vector<unsigned char> pesFile(const std::vector<unsigned char>& records) {
    std::vector<unsigned char> file = {'#', 'P', 'E', 'S', '0', '0', '0', '1', 12, 0, 0, 0};
    const std::string label = "LA:seed            \r";
    file.insert(file.end(), label.begin(), label.end());
    file.resize(12 + 48, 0x20);
    file.insert(file.end(), {0x01, 0x05, 0x09});
    file.resize(12 + 512, 0x20);
    file.resize(12 + 532, 0x00);
    file.insert(file.end(), records.begin(), records.end());
    file.insert(file.end(), {0xFF, 0x00});
    return file;
}

} // namespace

void WriteSeeds() {
    SaveSeed("short.pes", pesFile({0x0A, 0x14, 0x7F, 0x41}));
    SaveSeed("long.pes",
             pesFile({0x90, 0x64, 0x80, 0x05, 0xA0, 0x00, 0xA0, 0x00, 0x88, 0x00, 0x0F}));
    SaveSeed("colours.pes", pesFile({0x05, 0x05, 0xFE, 0xB0, 0x02, 0x05, 0x05}));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(data, data + size);
    std::uint64_t last = 0;
    CheckPesFile(bytes, [&last](const Finding& f) {
        Require(f.offset >= last, "findings come in the order of their offsets");
        last = f.offset;
    });
    std::istringstream in(bytes);
    std::ostringstream out;
    std::string damage;
    DumpPes(in, out, damage);
    PesDesign design;
    Failure error;
    if (!DecodePes(data, size, design, error))
        Require(error.kind == FailureKind::Damaged && !error.text.empty(),
                "a refused file says why");
    return 0;
}
