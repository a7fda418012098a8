#include "fuzz/sample_designs.h"
#include "schiffli/t15/t15_reader.h"
#include "schiffli/t15/t15_setting_table.h"
#include "tests/t15/t15_fixtures.h"

#include <random>

namespace {

// The settings the converter reads and writes with.
T15Settings SettingsOf(const CSaurerFile& converter) {
    T15Settings settings;
    for (const T15SettingRow& row : kT15SettingRows) {
        int value = 0;
        converter.GetSetting(row.key, value);
        SetT15Setting(settings, row, value);
    }
    return settings;
}

// Read's fast path must give what the record-by-record walk gives, which is
// what dump and check show.
class T15WalkTest : public T15Test {
protected:
    Design Walked(const Bytes& file, const Settings& settings) {
        CSaurerFile converter;
        Apply(converter, settings);
        T15Reader walk(SettingsOf(converter));
        TevXArray<TevStitch> stitches;
        const std::size_t first = FindT15Records(file.data(), file.size());
        if (!first)
            return {};
        for (std::size_t at = first; file.size() - at >= std::size_t(kT15RecordSize);
             at += kT15RecordSize)
            walk.Step(file.data() + at, stitches);
        walk.Finish(stitches);
        return FromList(stitches);
    }

    Design ReadBack(const Bytes& file, const Settings& settings) {
        Design got;
        const int result = Read(file, got, settings);
        EXPECT_EQ(result, got.empty() ? 0 : 1);
        return got;
    }
};

const Settings kSettings[] = {
    {},
    {{L"AUTO_BORER_OFFSET", 0}},
    {{L"BORER_OFFSET_X", -10}, {L"BORER_OFFSET_Y", 30}},
};

TEST_F(T15WalkTest, FilesOfTheWriterReadAlike) {
    for (auto& [name, design] : SampleDesigns()) {
        for (const Settings& settings : kSettings) {
            SCOPED_TRACE(name);
            const Bytes file = Write(FromList(design), settings);
            const Design walked = Walked(file, settings);
            EXPECT_FALSE(walked.empty());
            EXPECT_EQ(ReadBack(file, settings), walked);
        }
    }
}

// Records of every kind in runs, behind a leader of zeros or of any bytes:
// plain steps (the fast path), the state codes, stops, borer switches,
// padding and end records, command bytes with stray high bits, codes no
// reader knows, coordinate bytes with stray high bits or unpunched digits,
// and now and then a few bytes too few for a last record.
Bytes RandomFile(std::mt19937& rng) {
    static const unsigned char commands[] = {0xC0, 0xC0, 0xC0, 0xC8, 0xCA, 0xC6, 0xC5, 0xC5,
                                             0x00, 0xD0, 0x48, 0x05, 0xC1, 0xCF, 0x80, 0xFF};
    std::uniform_int_distribution<int> pick(0, int(sizeof commands) - 1), runLength(1, 30),
        runs(0, 40), byte(0, 255), bits(0, 63), tail(0, 3), kind(0, 9), lead(256, 420);
    Bytes file(std::size_t(lead(rng)), 0);
    if (kind(rng) == 0)
        for (auto& b : file)
            b = static_cast<unsigned char>(byte(rng));
    for (int run = runs(rng); run > 0; --run) {
        const unsigned char command = commands[pick(rng)];
        for (int n = runLength(rng); n > 0; --n) {
            const int k = kind(rng);
            auto coordinate = [&] {
                return static_cast<unsigned char>(k == 0 ? byte(rng) : k < 3 ? 0 : bits(rng));
            };
            file.insert(file.end(), {command, coordinate(), coordinate(), coordinate()});
        }
    }
    for (int n = tail(rng); n > 0; --n)
        file.push_back(static_cast<unsigned char>(byte(rng)));
    return file;
}

TEST_F(T15WalkTest, RandomFilesReadAlike) {
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const Bytes file = RandomFile(rng);
        const Settings& settings = kSettings[std::size_t(round) % std::size(kSettings)];
        ASSERT_EQ(ReadBack(file, settings), Walked(file, settings));
    }
}

} // namespace
