// A CSV output built for a conversion: the file committed holds the writer's
// bytes, and the read-back, whole or in runs, gives the design, for lists
// made in one part and in several side by side, whose seams fall between
// lines of every length.
#include "tools/schiffli/formats/stitch_csv.h"
#include "tools/schiffli/formats/stitch_fields.h"

#include "tests/support/test_files.h"
#include "tests/tools/formats/stitch_list_designs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StitchCsvBuildTest : public TempDirTest {};

Design repeated(const Design& design, int times) {
    Design all;
    for (int k = 0; k < times; ++k)
        for (int i = 0; i < design.length(); ++i)
            all.add(design[i]);
    return all;
}

void expectSameStitches(const Design& a, const Design& b) {
    ASSERT_EQ(a.length(), b.length());
    for (int i = 0; i < a.length(); ++i)
        ASSERT_EQ(ValuesOf(a[i]), ValuesOf(b[i])) << "stitch " << i;
}

TEST_F(StitchCsvBuildTest, CommitsTheWritersBytesAndReadsBackTheDesign) {
    const struct {
        const char* name;
        Design design;
    } cases[] = {
        {"no stitches", Design()},
        {"three", ExtremeDesign()},
        {"every value, in parts", repeated(EveryValueDesign(), 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = Path("out.csv");
        Failure failure;
        const std::optional<BuiltFile> file = BuildCsvFile(path, {}, c.design, failure);
        ASSERT_TRUE(file);
        Design back;
        ASSERT_TRUE(file->read(back, failure)) << failure.text;
        expectSameStitches(c.design, back);
        Design runs, run;
        while (file->runs(run, failure) && run.length() > 0)
            for (int i = 0; i < run.length(); ++i)
                runs.add(run[i]);
        expectSameStitches(c.design, runs);
        ASSERT_TRUE(file->commit(failure)) << failure.text;
        TextBytes expected;
        WriteStitchCsv(c.design, expected);
        const Bytes written = ReadBytes(path);
        EXPECT_EQ(std::string(written.begin(), written.end()),
                  std::string(expected.begin(), expected.end()));
    }
}

// A list that is never committed leaves nothing, wherever its making stands.
TEST_F(StitchCsvBuildTest, AnUncommittedListLeavesNoFile) {
    const Design design = repeated(EveryValueDesign(), 9);
    Failure failure;
    {
        const std::optional<BuiltFile> file = BuildCsvFile(Path("out.csv"), {}, design, failure);
        ASSERT_TRUE(file);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("out.csv")));
    EXPECT_TRUE(std::filesystem::is_empty(Dir()));
}

} // namespace
