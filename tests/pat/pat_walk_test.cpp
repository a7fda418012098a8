#include "fuzz/sample_designs.h"
#include "schiffli/core/saurer_file.h"
#include "schiffli/pat/pat_reader.h"
#include "tests/pat/pat_fixtures.h"
#include "tests/support/test_files.h"

#include <random>

namespace {

// Read's fast path must give what the record-by-record walk gives, which is
// what dump and check show.
class PatWalkTest : public TempDirTest {
protected:
    std::vector<Row> Walked(const Bytes& file) {
        TevXArray<TevStitch> stitches;
        // Read takes nothing from a file of one record or less.
        if (file.size() <= std::size_t(kPatRecordSize))
            return {};
        PatReader walk;
        for (std::size_t at = 0; file.size() - at >= std::size_t(kPatRecordSize);
             at += kPatRecordSize)
            walk.Step(file.data() + at, stitches);
        return RowsOf(stitches);
    }

    std::vector<Row> Read(const Bytes& file) {
        WriteBytes(Path("a.pat"), file);
        CSaurerFile converter;
        TevXArray<TevStitch> stitches;
        const int result = converter.Read(WPath("a.pat").c_str(), stitches);
        EXPECT_EQ(result, stitches.length() > 0 ? 1 : 0);
        return RowsOf(stitches);
    }
};

TEST_F(PatWalkTest, FilesOfTheWriterReadAlike) {
    for (auto& [name, design] : SampleDesigns()) {
        SCOPED_TRACE(name);
        CSaurerFile converter;
        ASSERT_EQ(converter.Save(WPath("seed.pat").c_str(), design), 1);
        const Bytes file = ReadBytes(Path("seed.pat"));
        const std::vector<Row> walked = Walked(file);
        EXPECT_FALSE(walked.empty());
        EXPECT_EQ(Read(file), walked);
    }
}

// Records of every kind in runs: plain vectors (the fast path), section and
// borer vectors, commands that change colour or borer parameter, codes no
// reader knows, and now and then a few bytes too few for a last record.
Bytes RandomFile(std::mt19937& rng) {
    static const unsigned char codes[] = {0x00, 0x01, 0x01, 0x01, 0x04, 0x05, 0x08,
                                          0x09, 0x7F, 0x02, 0x03, 0x06, 0x07, 0x83,
                                          0xF7, 0xF8, 0xF9, 0xFE, 0x81, 0xFF};
    std::uniform_int_distribution<int> pick(0, int(sizeof codes) - 1), runLength(1, 40),
        runs(0, 30), byte(0, 255), small(-60, 60), tail(0, 4), big(0, 19);
    Bytes file;
    for (int run = runs(rng); run > 0; --run) {
        const unsigned char code = codes[pick(rng)];
        for (int n = runLength(rng); n > 0; --n) {
            // Mostly short steps; sometimes any 16-bit value, so points wrap.
            const int dx = big(rng) ? small(rng) : byte(rng) << 8 | byte(rng);
            const int dy = big(rng) ? small(rng) : byte(rng) << 8 | byte(rng);
            file.insert(file.end(),
                        {code, static_cast<unsigned char>(dx >> 8), static_cast<unsigned char>(dx),
                         static_cast<unsigned char>(dy >> 8), static_cast<unsigned char>(dy)});
        }
    }
    for (int n = tail(rng); n > 0; --n)
        file.push_back(static_cast<unsigned char>(byte(rng)));
    return file;
}

TEST_F(PatWalkTest, RandomFilesReadAlike) {
    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const Bytes file = RandomFile(rng);
        ASSERT_EQ(Read(file), Walked(file));
    }
}

} // namespace
