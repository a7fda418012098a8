#include "tests/support/test_files.h"
#include "tools/schiffli/batch/batch_progress.h"
#include "tools/schiffli/platform_files.h"

#include <cstdio>
#include <ostream>

namespace {

using AtomicOutputTest = TempDirTest;

TEST_F(AtomicOutputTest, AWriterThatGivesUpLeavesNothingBehind) {
    WriteBytes(Path("keep.csv"), FromHex("41 42"));
    for (const char* name : {"new.csv", "keep.csv"}) {
        std::string error;
        const bool ok = WriteFileAtomically(
            Path(name),
            [](std::ostream& out, std::string& cause) {
                out << std::string(200000, 'x');
                cause = "drawing failed";
                return false;
            },
            error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "drawing failed");
    }
    EXPECT_EQ(Listing(), std::vector<std::string>{"keep.csv"});
    EXPECT_EQ(ReadBytes(Path("keep.csv")), FromHex("41 42"));
}

TEST_F(AtomicOutputTest, LargeOutputsArriveWhole) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(
        Path("big.csv"),
        [](std::ostream& out, std::string&) {
            for (int i = 0; i < 100000; ++i)
                out << i << '\n';
            return true;
        },
        error))
        << error;
    const Bytes bytes = ReadBytes(Path("big.csv"));
    EXPECT_EQ(bytes.size(), 588890u);
    EXPECT_EQ(std::string(bytes.end() - 6, bytes.end()), "99999\n");
    EXPECT_EQ(Listing(), std::vector<std::string>{"big.csv"});
}

using BatchProgressTest = TempDirTest;

// The stream is a file of the test's own folder: std::tmpfile of the Windows
// build failed now and then under wine while other tests ran beside it.
TEST_F(BatchProgressTest, ATerminalGetsABarRedrawnInPlaceWithFailuresAboveIt) {
    std::FILE* stream = std::fopen(Path("progress").string().c_str(), "w+b");
    ASSERT_NE(stream, nullptr);
    BatchProgress progress(2, stream, true);
    progress.Failed("a.t15: broken");
    progress.Converted("b.t15", "b.pat");
    EXPECT_EQ(progress.Finish().failed, 1);
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;)
        text += char(c);
    std::fclose(stream);
    const std::string empty(30, '.');
    EXPECT_EQ(text, "\r[" + empty + "] 0/2" + "\r\033[Kschiffli: a.t15: broken\n" + "\r[" +
                        std::string(15, '#') + std::string(15, '.') + "] 1/2, 1 failed" + "\r[" +
                        std::string(30, '#') + "] 2/2, 1 failed" + "\r\033[K");
}

} // namespace
