#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/examine/finding_report.h"

#include "tests/support/pes_fixture.h"
#include "tests/support/test_files.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

class FindingOrderTest : public TempDirTest {
protected:
    // A design with every stitch type the writers treat on their own.
    Bytes Written(const DesignFormat& format) {
        Design design;
        const int types[] = {1, 0, 0, 2, 0, 8, 0, 0, 9, 0, 3, 0, 6, 0};
        for (int i = 0; i < 14; ++i) {
            TevStitch s;
            s.setPoint(TevCoord<short>(short(i * 37 % 200), short(i * 53 % 150)));
            s.setFlags(static_cast<unsigned char>(types[i]));
            design.add(s);
        }
        // PES is read only: its file is laid out by hand.
        if (std::string(format.extension) == "pes") {
            PesFixture pes;
            pes.palette = {1, 2};
            pes.records = FromHex("0A 14  90 64 A0 32  FE B0 02  7F 01  8F FF 0F 00");
            return pes.Build();
        }
        const std::string name = std::string("w.") + format.extension;
        std::string error;
        EXPECT_TRUE(SaveDesign(Path(name), DesignOptions(), design, error)) << error;
        return ReadBytes(Path(name));
    }
};

// Findings are printed as they come; they must come in the order of their
// offsets whatever the file holds.
TEST_F(FindingOrderTest, EveryCheckReportsInTheOrderOfTheOffsets) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const DesignFormat& format : DesignFormats()) {
        if (!format.check)
            continue;
        const Bytes good = Written(format);
        for (int round = 0; round < 200; ++round) {
            Bytes file = good;
            if (round % 3 == 0)
                file.resize(std::size_t(rng()) % (good.size() + 1));
            const int damages = round % 7;
            for (int d = 0; d < damages && !file.empty(); ++d)
                file[std::size_t(rng()) % file.size()] = static_cast<unsigned char>(byte(rng));
            if (round % 5 == 4)
                for (unsigned char& b : file)
                    b = static_cast<unsigned char>(byte(rng));
            std::uint64_t last = 0;
            format.check(std::string(file.begin(), file.end()), [&](const Finding& f) {
                EXPECT_GE(f.offset, last) << format.name << " round " << round << ": " << f.message;
                last = f.offset;
            });
        }
    }
}

TEST(FindingReport, ListsUpToTheLimitAndCountsTheRest) {
    const struct {
        std::uint64_t limit;
        int problems;
        int notes;
        std::string tail;
    } cases[] = {
        {10, 0, 0, "f: no problems found\n"},
        {10, 0, 2, "f: no problems, 2 notes\n"},
        {10, 1, 1, "f: 1 problem, 1 note\n"},
        {3, 4, 1,
         "... 2 more findings not listed (--all lists every one)\nf: 4 problems, 1 note\n"},
        {FindingReport::kUnlimited, 4, 1, "f: 4 problems, 1 note\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        FindingReport report(out, c.limit);
        for (int i = 0; i < c.problems; ++i)
            report.Add({std::uint64_t(i), "p"});
        for (int i = 0; i < c.notes; ++i)
            report.Add(Note(std::uint64_t(100 + i), "n"));
        report.Finish("f");
        const std::string text = out.str();
        const std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n'));
        const std::size_t all = std::size_t(c.problems + c.notes);
        EXPECT_EQ(lines, std::min<std::size_t>(all, c.limit) + (all > c.limit ? 2 : 1)) << text;
        EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail) << text;
        if (c.problems) {
            EXPECT_EQ(text.substr(0, 13), "0  problem  p") << text;
        }
    }
}

} // namespace
