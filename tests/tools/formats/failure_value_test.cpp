// A failure reaches the edge as a value: the file it concerns, its kind, and
// for a damaged file the offset apart from the text, which never repeats the
// file's name or the offset.
#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class FailureValueTest : public TempDirTest {};

TEST_F(FailureValueTest, AFailedLoadCarriesItsFileKindAndOffset) {
    WriteBytes(Path("cut.pat"), FromHex("ffff00"));
    WriteBytes(Path("short.npf"), Bytes(250, 0));
    const std::string csv = "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,1,2\n";
    WriteBytes(Path("bad.csv"), Bytes(csv.begin(), csv.end()));
    const auto design = [](const std::filesystem::path& path, Failure& failure) {
        Design d;
        return LoadDesign(path, DesignOptions(), d, failure);
    };
    const auto needles = [](const std::filesystem::path& path, Failure& failure) {
        NeedleData data;
        return LoadNeedleFile(path, data, failure);
    };
    const auto format = [](const std::filesystem::path& path, Failure& failure) {
        return DesignFormatOf(path, FileKindOf(path), failure) != nullptr;
    };
    const struct {
        const char* file;
        std::function<bool(const std::filesystem::path&, Failure&)> load;
        FailureKind kind;
        std::optional<std::uint64_t> offset;
        std::string text;
    } cases[] = {
        {"cut.pat", design, FailureKind::Damaged, 3, "the file ends before its second record"},
        {"short.npf", needles, FailureKind::Damaged, 128,
         "the last record is cut short (122 of 128 bytes)"},
        {"bad.csv", design, FailureKind::Damaged, std::nullopt,
         "line 3: expected 7 values, found 3"},
        {"missing.t15", design, FailureKind::Unreadable, std::nullopt, "no such file"},
        {"rose.xyz", format, FailureKind::Unreadable, std::nullopt,
         "unknown extension .xyz (known: " + FormatList() + ")"},
        {"rose.NPF", format, FailureKind::Unreadable, std::nullopt,
         "holds needle patterns, not a design (designs: " + FormatList() + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Failure failure;
        ASSERT_FALSE(c.load(Path(c.file), failure));
        EXPECT_EQ(failure.path, Path(c.file));
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.offset, c.offset);
        EXPECT_EQ(failure.text, c.text);
        const std::string at = c.offset ? "at byte " + std::to_string(*c.offset) + ": " : "";
        EXPECT_EQ(FailureLine(failure), DisplayPath(Path(c.file)) + ": " + at + c.text);
    }
}

// The system's cause stays with a target that cannot be written.
TEST_F(FailureValueTest, AnUnwritableTargetKeepsTheSystemsCause) {
    Design design;
    design.add(TevStitch());
    Failure failure;
    ASSERT_FALSE(SaveDesign(Path("no/folder/out.csv"), DesignOptions(), design, failure));
    EXPECT_EQ(failure.kind, FailureKind::Unwritable);
    EXPECT_EQ(failure.system, std::errc::no_such_file_or_directory);
    EXPECT_EQ(failure.path, Path("no/folder/out.csv"));
}

} // namespace
