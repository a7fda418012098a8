#include "fuzz/fuzz_support.h"
#include "fuzz/machine_file.h"

// Any bytes as a PAT file.

void WriteSeeds() { WriteMachineSeeds("pat"); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CSaurerFile converter;
    CheckMachineFile(converter, "pat", data, size);
    return 0;
}
