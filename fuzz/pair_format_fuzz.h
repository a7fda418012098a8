#ifndef SCHIFFLI_FUZZ_PAIR_FORMAT_FUZZ_H
#define SCHIFFLI_FUZZ_PAIR_FORMAT_FUZZ_H

#include "fuzz/fuzz_support.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/finding.h"

#include <cstdint>
#include <string>
#include <vector>

// Any bytes as a file of a format with a reader, a writer and a check (EXP,
// JEF), for the checker and the reader. Properties: the findings come in
// the order of their offsets; a refused file says why; a file the writer
// made has nothing for the checker to find but what `expected` lets pass,
// and reads back; after one write and read, a further one changes nothing.
struct PairFormatFuzz {
    bool (*decode)(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& design,
                   Failure& failure);
    std::vector<unsigned char> (*encode)(const TevXArray<TevStitch>& design, bool split);
    void (*check)(const std::string& bytes, const FindingSink& report);
    bool (*expected)(const Finding& finding);

    TevXArray<TevStitch> Decoded(const std::vector<unsigned char>& bytes) const {
        TevXArray<TevStitch> design;
        Failure error;
        Require(decode(bytes.data(), bytes.size(), design, error), "a written file reads back");
        return design;
    }

    std::vector<unsigned char> Encoded(const TevXArray<TevStitch>& design) const {
        std::vector<unsigned char> bytes = encode(design, false);
        bool clean = true;
        check(std::string(bytes.begin(), bytes.end()),
              [&](const Finding& f) { clean = clean && expected(f); });
        Require(clean, "a written file is clean");
        return bytes;
    }

    int Run(const std::uint8_t* data, std::size_t size) const {
        std::uint64_t last = 0;
        check(std::string(data, data + size), [&last](const Finding& f) {
            Require(f.offset >= last, "findings come in the order of their offsets");
            last = f.offset;
        });
        TevXArray<TevStitch> first;
        Failure error;
        if (!decode(data, size, first, error)) {
            Require(error.kind == FailureKind::Damaged && !error.text.empty(),
                    "a refused file says why");
            return 0;
        }
        const TevXArray<TevStitch> second = Decoded(Encoded(first));
        Require(Decoded(Encoded(second)) == second,
                "a design that came back from a write comes back the same");
        return 0;
    }
};

#endif
