#ifndef SCHIFFLI_TESTS_SUPPORT_PES_FIXTURE_H
#define SCHIFFLI_TESTS_SUPPORT_PES_FIXTURE_H

#include "tests/support/test_files.h"

#include <string>

// A PES file laid out byte by byte as the format's public descriptions give
// it, not through our own code: "#PES" and the version, the PEC block's
// offset, a PES header of `headerBytes` that readers skip, then the PEC
// block (label, thread list, second section with the picture offset, width
// and height) with `records` (without their end) and a picture behind them.
struct PesFixture {
    std::string version = "0001";
    std::size_t headerBytes = 24; // behind the first 12 bytes
    std::string label = "fixture";
    Bytes palette = {0x05};
    int width = 0, height = 0;
    Bytes records;

    Bytes Build() const {
        const std::size_t pecOffset = 12 + headerBytes;
        const std::string start = "#PES" + version;
        Bytes file(start.begin(), start.end());
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<unsigned char>(pecOffset >> (8 * i)));
        file.resize(pecOffset, 0x00);
        std::string la = "LA:" + label;
        la.resize(19, ' ');
        Bytes pec(la.begin(), la.end());
        pec.push_back('\r');
        pec.insert(pec.end(), 11, 0x20);
        const Bytes rest = FromHex("FF FF 00 06 26 20 20 20 20 64 20 00 20 00 20 20 20");
        pec.insert(pec.end(), rest.begin(), rest.end());
        pec.push_back(static_cast<unsigned char>(palette.size() - 1));
        pec.insert(pec.end(), palette.begin(), palette.end());
        pec.resize(512, 0x20);
        const std::size_t picture = 20 + records.size() + 2;
        const Bytes second = {0x00,
                              0x00,
                              static_cast<unsigned char>(picture),
                              static_cast<unsigned char>(picture >> 8),
                              0x00,
                              0x31,
                              0xFF,
                              0xF0,
                              static_cast<unsigned char>(width),
                              static_cast<unsigned char>(width >> 8),
                              static_cast<unsigned char>(height),
                              static_cast<unsigned char>(height >> 8),
                              0xE0,
                              0x01,
                              0xB0,
                              0x01,
                              0x90,
                              0x00,
                              0x90,
                              0x00};
        pec.insert(pec.end(), second.begin(), second.end());
        pec.insert(pec.end(), records.begin(), records.end());
        pec.insert(pec.end(), {0xFF, 0x00});
        pec.insert(pec.end(), 6 * 38, 0x00); // the picture of the design
        file.insert(file.end(), pec.begin(), pec.end());
        return file;
    }
};

#endif
