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
#include <sys/resource.h>
#include <unistd.h>

namespace {

long PeakKiB() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const bool save = std::strcmp(argv[1], "save") == 0;
    const int n = std::atoi(argv[3]);
    const std::string path = argv[4];
    const std::wstring wide(path.begin(), path.end());
    CSaurerFile converter;
    TevXArray<TevStitch> design;
    if (save)
        design = MakeBenchDesign(n);
    // The design is built to its exact size, so the peak so far is what is resident now.
    const long before = CurrentKiB();
    const int ok = save ? converter.Save(wide.c_str(), design) : converter.Read(wide.c_str(), design);
    if (!ok)
        return 1;
    const long extra = (PeakKiB() - before) * 1024;
    std::printf("%ld %zu %zu\n", extra, std::size_t(design.length()) * sizeof(TevStitch),
                FileSize(path));
    return 0;
}
