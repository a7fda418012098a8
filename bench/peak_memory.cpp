// Peak memory of one converter operation, measured in a process of its own:
//   schiffli_peak_memory save|read t15|pat STITCHES FILE
// "read" reads FILE (made before by "save"). Prints the peak resident memory
// above what the process held before the operation, the stitch list's size
// and the file's size, in bytes.
#include "bench/bench_design.h"
#include "bench/bench_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

long CurrentKiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak so far may come from building the design; starting the peak
// afresh makes it the operation's own.
bool ResetPeak() {
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

long PeakKiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    long peak = -1;
    char line[256];
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            peak = std::atol(line + 6);
    if (f)
        std::fclose(f);
    return peak;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const bool save = std::strcmp(argv[1], "save") == 0;
    const int n = std::atoi(argv[3]);
    const std::string path = argv[4];
    const std::wstring wide(path.begin(), path.end());
    CSaurerFile converter;
    TevXArray<TevStitch> design = save ? MakeBenchDesign(n) : TevXArray<TevStitch>();
    const long before = CurrentKiB();
    if (!ResetPeak()) {
        std::fprintf(stderr, "cannot reset the peak resident memory\n");
        return 3;
    }
    const int ok = save ? converter.Save(wide.c_str(), design) : converter.Read(wide.c_str(), design);
    if (!ok)
        return 1;
    const long extra = (PeakKiB() - before) * 1024;
    std::printf("%ld %zu %zu\n", extra, std::size_t(design.length()) * sizeof(TevStitch),
                FileSize(path));
    return 0;
}
