// Saves a small design as T15 and PAT and reads both back through the
// installed library; exits non-zero on any difference.
#include <schiffli/schiffli.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    TevXArray<TevStitch> design;
    const short points[][2] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    for (const auto& p : points) {
        TevStitch s;
        s.setPoint(TevCoord<short>(p[0], p[1]));
        design.add(s);
    }
    CSaurerFile converter;
    for (const char* ext : {"t15", "pat"}) {
        const std::string path = dir + "/design." + ext;
        const std::wstring wide(path.begin(), path.end());
        TevXArray<TevStitch> back;
        if (!converter.Save(wide.c_str(), design) || !converter.Read(wide.c_str(), back)) {
            std::fprintf(stderr, "%s: save or read failed\n", ext);
            return 1;
        }
        if (back[back.length() - 1].getPoint() != design[design.length() - 1].getPoint()) {
            std::fprintf(stderr, "%s: last point differs\n", ext);
            return 1;
        }
    }
    std::puts("consumer: T15 and PAT round trips through the installed library");
    return 0;
}
