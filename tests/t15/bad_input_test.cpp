#include "tests/t15/t15_fixtures.h"

#include <algorithm>
#include <random>

namespace {

class BadInputTest : public T15Test {};

Bytes RandomBytes(std::mt19937& rng, std::size_t size) {
    Bytes b(size);
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& c : b)
        c = static_cast<unsigned char>(byte(rng));
    return b;
}

// The reader finds records only when a command byte (bits 6 and 7 set)
// stands from offset 256 on with a whole record behind it.
bool HasRecords(const Bytes& b) {
    const auto command = [](unsigned char c) { return (c & 0xC0) == 0xC0; };
    return b.size() > 260 && std::find_if(b.begin() + 256, b.end() - 4, command) != b.end() - 4;
}

TEST_F(BadInputTest, FilesWithoutRecordsGiveZeroAndNoStitches) {
    Bytes highC0(1000, 0x11);
    std::fill(highC0.begin(), highC0.begin() + 256, 0xC0);
    const Bytes cases[] = {
        {}, FromHex("C0"), FromHex("C0 00 00 00"), Bytes(260, 0xC0), Bytes(5000, 0x00), highC0,
    };
    for (const Bytes& file : cases) {
        Design got;
        EXPECT_EQ(Read(file, got), 0) << file.size();
        EXPECT_TRUE(got.empty()) << file.size();
    }
}

TEST_F(BadInputTest, CutFilesGiveTheStitchesOfTheirWholeRecords) {
    // Short runs keep the file small, so that every cut can be read.
    const Settings shortRuns = {{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 2},
                                {L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", 1},
                                {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 1}};
    const Design design = {{0, 0, 0},   {8, 0, 0},   {0, 5, 0}, {0, 300, 0},
                           {9, 300, 0}, {2, 310, 0}, {1, 0, 0}, {0, 10, 0}};
    const Bytes full = Write(design, shortRuns);
    auto read = [&](std::size_t size, Design& got) {
        return Read(Bytes(full.begin(), full.begin() + long(size)), got);
    };
    // The first record is found only with more bytes behind its start.
    for (std::size_t size = 396; size <= 401; ++size) {
        Design got;
        EXPECT_EQ(read(size, got), size == 401 ? 1 : 0) << size;
    }
    for (std::size_t boundary = 404; boundary + 3 < full.size(); boundary += 4) {
        Design whole;
        ASSERT_EQ(read(boundary, whole), 1) << boundary;
        for (std::size_t extra = 1; extra < 4; ++extra) {
            Design got;
            ASSERT_EQ(read(boundary + extra, got), 1) << boundary + extra;
            ASSERT_EQ(got, whole) << boundary + extra;
        }
    }
}

TEST_F(BadInputTest, RandomBytesReadWithoutHarm) {
    std::mt19937 rng(6);
    for (int i = 0; i < 120; ++i) {
        const Bytes file =
            RandomBytes(rng, std::uniform_int_distribution<std::size_t>(0, 4000)(rng));
        for (int compensate : {0, 1}) {
            Design got;
            const int result = Read(file, got, {{L"AUTO_BORER_OFFSET", compensate}});
            ASSERT_EQ(result, HasRecords(file) ? 1 : 0) << i;
            ASSERT_EQ(got.empty(), result == 0) << i;
        }
    }
}

TEST_F(BadInputTest, SeveralMegabytesOfRandomBytes) {
    std::mt19937 rng(4);
    const Bytes file = RandomBytes(rng, 6 << 20);
    for (int compensate : {0, 1}) {
        Design got;
        ASSERT_EQ(Read(file, got, {{L"AUTO_BORER_OFFSET", compensate}}), 1);
        // At most the record's own stitch and one placed by the compensation.
        EXPECT_LE(got.size(), 2 * file.size() / 4 + 1);
    }
}

} // namespace
