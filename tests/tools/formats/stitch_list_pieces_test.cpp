// Stitch lists are read from their files a piece at a time as the reader goes:
// the same design as from the whole text, wherever a piece ends, and nothing
// read beyond the first fault.
#include "tools/schiffli/formats/stitch_csv.h"
#include "tools/schiffli/formats/stitch_fields.h"
#include "tools/schiffli/formats/stitch_json.h"
#include "tools/schiffli/platform_files.h"

#include "fuzz/text_in_pieces.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using ReadText = bool (*)(TextSource&, Design&, Failure&, std::uint64_t&);

struct PieceRead {
    bool read = false;
    std::string error;
    std::size_t atHand = 0; // how much of the file the reader brought in
};

PieceRead readFile(const fs::path& path, ReadText read, Design& design) {
    PieceRead result;
    Failure failure;
    result.read = ReadFileText(
        path,
        [&](TextSource& text, Failure& cause) {
            std::uint64_t offset = 0;
            const bool done = read(text, design, cause, offset);
            result.atHand = std::size_t(text.End() - text.Begin());
            return done;
        },
        failure);
    result.error = failure.Cause();
    return result;
}

// Every way of writing a stitch the readers take, over and over, so that the
// ends of the pieces fall inside each of them.
std::string csvText(std::size_t size = 10 << 20) {
    std::string text = "# made by hand\r\n type , x,y,color,code,arg1,arg2 \n";
    const char* lines[] = {"0,1,2,0,0,0,0\n", " 0 , -31000 ,\t17,3,0,0,0\r\n", "\n", "# note\n",
                           "1,32767,-32768,255,255,-32768,32767\n", "0,5,05,0,0,0,0\n"};
    while (text.size() < size)
        for (const char* line : lines)
            text += line;
    return text + "0,9,9,0,0,0,0";
}

std::string jsonText(std::size_t size = 10 << 20) {
    std::string text = "\xEF\xBB\xBF{\"name\": \"r\\u00f6se \\ud83d\\ude00\", \"stitches\": [\n";
    const char* stitches[] = {
        R"({"type":0,"x":1,"y":2,"color":0,"code":0,"arg1":0,"arg2":0},)" "\n  ",
        R"({ "arg2" : -32768 , "arg1":32767,"code":255,"color":255,"y":-5,"x":6,"type":1 },)",
        "\n\t\r ",
        R"({"type":0,"x":-0,"y":1,"color":0,"code":0,"arg1":0,"arg2":0},)",
    };
    while (text.size() < size)
        for (const char* stitch : stitches)
            text += stitch;
    return text + R"({"type":0,"x":9,"y":9,"color":0,"code":0,"arg1":0,"arg2":0})";
}

std::string jsonEnd() {
    return R"(], "after": [{"deep": [true, false, null, 1.5e-3, "\"x\""]}]})";
}

bool sameStitches(const Design& a, const Design& b) {
    if (a.length() != b.length())
        return false;
    for (int i = 0; i < a.length(); ++i)
        if (ValuesOf(a[i]) != ValuesOf(b[i])) {
            ADD_FAILURE() << "stitch " << i << " differs";
            return false;
        }
    return true;
}

class StitchListPiecesTest : public TempDirTest {};

// Good lists and lists with a fault at their end, where a piece may cut the
// token at fault: the same design, or the same error at the same offset.
TEST_F(StitchListPiecesTest, PiecesEndingAnywhereReadAsTheWholeText) {
    const std::string csv = csvText(20000), json = jsonText(5000);
    const struct {
        const char* name;
        std::string text;
        ReadText read;
    } cases[] = {
        {"csv", csv, ReadStitchCsv},
        {"csv, a short line", csv + "\n0,1,2\n", ReadStitchCsv},
        {"csv, a long line", csv + "\n0," + std::string(5000, '1') + "\n", ReadStitchCsv},
        {"json", json + jsonEnd(), ReadStitchJson},
        {"json, a fraction", json + R"(,{"type":0,"x":12.5e+1)", ReadStitchJson},
        {"json, an open string", json + R"(], "a": "\u00e9\ud83d\ude00 )", ReadStitchJson},
        {"json, cut", json.substr(0, json.size() - 3), ReadStitchJson},
    };
    for (const auto& c : cases) {
        Design whole;
        std::uint64_t wholeOffset = 0;
        Failure wholeError;
        TextSource text(c.text);
        const bool read = c.read(text, whole, wholeError, wholeOffset);
        EXPECT_EQ(read, std::string(c.name).find(',') == std::string::npos) << wholeError.text;
        for (std::size_t piece : {1, 2, 3, 5, 7, 64}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            Design pieces;
            std::uint64_t offset = 0;
            Failure error;
            TextInPieces small(c.text, piece);
            EXPECT_EQ(c.read(small, pieces, error, offset), read);
            EXPECT_EQ(error.text, wholeError.text);
            EXPECT_EQ(error.kind, wholeError.kind);
            EXPECT_EQ(offset, wholeOffset);
            EXPECT_TRUE(sameStitches(whole, pieces));
        }
    }
}

// A CSV read a run at a time, as a read-back compares it, whatever the run's
// length and wherever a piece ends: the whole text's stitches in order, or
// its error.
TEST_F(StitchListPiecesTest, RunsReadAsTheWholeText) {
    const std::string csv = csvText(3000);
    const std::string cases[] = {csv, csv + "\n0,1,2\n", csv + "\n0,1,2,3,4,5,6,7\n",
                                 "# only a note\n", ""};
    for (const std::string& text : cases) {
        Design whole;
        std::uint64_t offset = 0;
        Failure wholeError;
        TextSource all(text);
        const bool read = ReadStitchCsv(all, whole, wholeError, offset);
        for (const int most : {1, 7, 1 << 16})
            for (const std::size_t piece : {std::size_t(1), std::size_t(64), text.size() + 1}) {
                SCOPED_TRACE(text.substr(text.size() - std::min<std::size_t>(text.size(), 20)) +
                             ", runs of " + std::to_string(most) + ", pieces of " +
                             std::to_string(piece));
                TextInPieces pieces(text, piece);
                CsvRuns runs(pieces);
                Design all, run;
                Failure error;
                bool fine = true;
                while ((fine = runs.Next(run, most, error)) && run.length() > 0) {
                    EXPECT_LE(run.length(), most);
                    for (int i = 0; i < run.length(); ++i)
                        all.add(run[i]);
                }
                EXPECT_EQ(fine, read);
                EXPECT_EQ(error.text, wholeError.text);
                if (read) {
                    EXPECT_TRUE(sameStitches(whole, all));
                }
            }
    }
}

TEST_F(StitchListPiecesTest, AFileReadInPiecesGivesTheDesignOfItsWholeText) {
    const struct {
        const char* name;
        std::string text;
        ReadText read;
    } cases[] = {{"list.csv", csvText(), ReadStitchCsv},
                 {"list.json", jsonText() + jsonEnd(), ReadStitchJson}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Path(c.name), std::ios::binary) << c.text;
        Design whole, pieces;
        std::uint64_t offset = 0;
        Failure error;
        TextSource text(c.text);
        ASSERT_TRUE(c.read(text, whole, error, offset)) << error.text;
        const PieceRead got = readFile(Path(c.name), c.read, pieces);
        ASSERT_TRUE(got.read) << got.error;
        EXPECT_EQ(got.atHand, c.text.size());
        EXPECT_TRUE(sameStitches(whole, pieces));
        EXPECT_GT(pieces.length(), 100000);
    }
}

// 256 MB of zeros after a fault near the start, which takes no disk: the
// reader names the fault and the file is read no further than a piece.
TEST_F(StitchListPiecesTest, AFaultNearTheStartStopsTheReading) {
    const std::string csv = "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n";
    const std::string json = R"({"stitches": [{"type":0,"x":0,"y":0,"color":0,"code":0,)"
                             R"("arg1":0,"arg2":0}, )";
    const struct {
        const char* name;
        std::string start;
        ReadText read;
        std::string error;
    } cases[] = {
        {"zeros.csv", "", ReadStitchCsv, "line 1: longer than 4096 bytes"},
        {"tail.csv", csv, ReadStitchCsv, "line 3: longer than 4096 bytes"},
        {"zeros.json", "", ReadStitchJson, "not valid JSON at byte 0: expected a value"},
        {"tail.json", json, ReadStitchJson, "not valid JSON at byte 75: expected a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Path(c.name), std::ios::binary) << c.start;
        fs::resize_file(Path(c.name), 256 << 20);
        Design design;
        const PieceRead got = readFile(Path(c.name), c.read, design);
        EXPECT_FALSE(got.read);
        EXPECT_EQ(got.error.substr(0, c.error.size()), c.error);
        EXPECT_LE(got.atHand, std::size_t(8 << 20));
        EXPECT_EQ(design.length(), 0);
    }
}

// A file that holds less than its length by the time it is read is a read
// failure, not the list its first part makes.
TEST_F(StitchListPiecesTest, AFileThatShrinksWhileReadIsAReadFailure) {
    std::ofstream(Path("list.csv"), std::ios::binary) << csvText();
    Design design;
    Failure error;
    const bool read = ReadFileText(
        Path("list.csv"),
        [&](TextSource& source, Failure& cause) {
            fs::resize_file(Path("list.csv"), 1 << 20);
            std::uint64_t offset = 0;
            return ReadStitchCsv(source, design, cause, offset);
        },
        error);
    EXPECT_FALSE(read);
    EXPECT_EQ(error.text, "fewer bytes could be read than the file's length");
    EXPECT_EQ(error.kind, FailureKind::Unreadable);
}

} // namespace
