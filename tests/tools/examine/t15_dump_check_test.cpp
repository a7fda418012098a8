#include "tests/tools/examine/examine_test.h"

#include "tools/schiffli/formats/design_io.h"

#include <algorithm>
#include <functional>

namespace {

class T15ExamineTest : public ExamineTest {
protected:
    // A small file as the writer makes it: by default a stitch of 10 to the
    // right.
    Bytes Written(const std::string& stitches = "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n") {
        WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n" + stitches);
        Design design;
        std::string error;
        EXPECT_TRUE(LoadDesign(Path("d.csv"), {}, design, error) &&
                    SaveDesign(Path("w.t15"), {}, design, error))
            << error;
        return ReadBytes(Path("w.t15"));
    }

    static std::size_t Find(const Bytes& bytes, const std::string& hex) {
        const Bytes needle = FromHex(hex);
        const auto it = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
        EXPECT_NE(it, bytes.end()) << hex;
        return std::size_t(it - bytes.begin());
    }

    static void Put(Bytes& bytes, std::size_t at, const std::string& hex) {
        const Bytes b = FromHex(hex);
        std::copy(b.begin(), b.end(), bytes.begin() + std::ptrdiff_t(at));
    }
};

TEST_F(T15ExamineTest, DumpLabelsTheLeaderAndGivesTheStatesAfterEachRecord) {
    const Bytes file = Written();
    const ToolRun run = Run({"dump", "w.t15"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string blocks = std::to_string(file.size() / 12);
    const std::size_t end = Find(file, "D0 00 00 00");
    for (const std::string& expected :
         {"0  " + ToHex(Bytes(file.begin(), file.begin() + 4)) + "  block count " + blocks +
              " (the length gives " + blocks + ")\n",
          std::string("4  (188 bytes)  leader: the standard banner\n"),
          std::string("192  (204 bytes)  zero bytes before the records\n"),
          std::string("396  C0 00 00 00  empty  jump on  code5 on  borer off  colour 0  "
                      "at (0, 0)\n"),
          std::string("C8 00 00 00  code 1 (jump mode) step (0, 0)  jump off  code5 on  "
                      "borer off  colour 0  at (0, 0)\n"),
          std::string("C0 0C 00 00  code 0 step (10, 0)  jump off  code5 off  borer off  "
                      "colour 0  at (10, 0)\n"),
          std::string("C6 00 00 00  code 6 (stop) step (0, 0)  jump on  code5 on  borer off"
                      "  colour 1  at (10, 0)\n"),
          std::to_string(end) + "  D0 00 00 00  end record\n",
          std::to_string(end + 4) + "  00 00 00 00  padding\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
}

// Inside a borer section the frame stands off by the offset; the borer-off
// record leaves jump mode on, as the machine and the reader do.
TEST_F(T15ExamineTest, DumpFollowsTheReaderThroughABorerSection) {
    Written("0,0,0,0,0,0,0\n8,0,0,0,0,0,0\n0,5,0,0,0,0,0\n0,10,0,0,0,0,0\n9,10,0,0,0,0,0\n"
            "0,20,0,0,0,0,0\n");
    const ToolRun run = Run({"dump", "w.t15"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const std::string expected :
         {"C5 00 00 00  code 10 (borer) step (0, 0)  jump on  code5 off  borer on  colour 0  "
          "at (0, 0)\n",
          "C0 0D 00 00  code 0 step (5, 0)  jump on  code5 on  borer on  colour 0  "
          "at (5, -200)\n",
          "C5 00 00 00  code 10 (borer) step (0, 0)  jump on  code5 on  borer off  colour 0  "
          "at (10, 0)\n",
          "C0 0C 00 00  code 0 step (10, 0)  jump on  code5 off  borer off  colour 0  "
          "at (20, 0)\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << run.out;
}

TEST_F(T15ExamineTest, DumpOfAnEmptyShortOrCutFileSaysSoAndFails) {
    const Bytes good = Written();
    const std::size_t end = Find(good, "D0 00 00 00");
    const struct {
        std::string name;
        Bytes file;
        std::string line;
        std::string damage;
    } cases[] = {
        {"empty", {}, "0  (0 bytes)  shorter than the T15 leader", "the file is empty"},
        {"short", Bytes(100, 0), "0  (100 bytes)  shorter than the T15 leader",
         "too short for the T15 leader"},
        {"no records", Bytes(400, 0), "192  (208 bytes)  no command byte",
         "no records: readers find no command byte"},
        {"cut in a record", Bytes(good.begin(), good.end() - 2),
         "00 00  2 bytes, too few for a whole record",
         "cut short: the last record, at " + std::to_string(good.size() - 4) + ", has 2 bytes"},
        {"cut before the end record", Bytes(good.begin(), good.begin() + long(end)),
         "C0 00 00 00  empty",
         "cut short: no end record before the end of the file at " + std::to_string(end)},
        {"whole", good, "D0 00 00 00  end record", ""},
    };
    for (const auto& c : cases) {
        std::string damage;
        const std::string dumped = Dumped("a.t15", c.file, &damage);
        EXPECT_NE(dumped.find(c.line), std::string::npos) << c.name << ":\n" << dumped;
        EXPECT_EQ(damage, c.damage) << c.name;
    }
}

TEST_F(T15ExamineTest, CheckPassesWhatTheWriterMakes) {
    Written();
    const ToolRun run = Run({"check", "w.t15"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "w.t15: no problems found\n");
}

TEST_F(T15ExamineTest, CheckNamesEachProblemAtItsOffset) {
    const Bytes good = Written();
    const std::size_t stitch = Find(good, "C0 0C 00 00");
    const std::size_t stop = Find(good, "C6 00 00 00");
    const std::size_t end = Find(good, "D0 00 00 00");
    const std::string blocks = std::to_string(good.size() / 12);
    const struct {
        std::string name;
        std::function<void(Bytes&)> damage;
        std::string finding;
    } cases[] = {
        {"block count", [](Bytes& b) { Put(b, 0, "05 00 00 00"); },
         "0  note  the block count says 5, the length gives " + blocks},
        {"leader", [](Bytes& b) { Put(b, 20, "00 00"); },
         "20  note  the leader differs from the standard one in 2 bytes"},
        {"before records", [](Bytes& b) { Put(b, 300, "11"); },
         "300  problem  bytes before the first record (at 396) are not zero"},
        {"partial", [](Bytes& b) { b.resize(b.size() + 2); },
         std::to_string(good.size()) + "  problem  the last record is cut short: 2 bytes"},
        {"length", [](Bytes& b) { b.resize(b.size() + 4); },
         std::to_string(good.size() + 4) + "  note  the length " + std::to_string(good.size() + 4) +
             " is not a multiple of 12"},
        {"digit 111", [&](Bytes& b) { Put(b, stitch + 1, "0F"); },
         std::to_string(stitch) + "  problem  a digit has the code 111"},
        {"digit 111 last", [&](Bytes& b) { Put(b, stitch + 3, "38"); },
         std::to_string(stitch) + "  problem  a digit has the code 111"},
        {"unknown code", [&](Bytes& b) { Put(b, stitch, "CC"); },
         std::to_string(stitch) + "  problem  unknown command code 3, read as a plain step"},
        {"odd command byte", [&](Bytes& b) { Put(b, stitch, "48"); },
         std::to_string(stitch) +
             "  problem  command byte 0x48 is not a standard one; read as code 1"},
        {"high bits", [&](Bytes& b) { Put(b, stitch + 2, "C0"); },
         std::to_string(stitch) + "  problem  coordinate bytes have bits 6 or 7 set"},
        {"after end", [&](Bytes& b) { Put(b, end + 4, "C0 0C 00 00"); },
         std::to_string(end + 4) + "  problem  a record after the end record (at " +
             std::to_string(end) + ") is still read"},
        {"no end", [&](Bytes& b) { Put(b, end, "00"); },
         std::to_string(good.size()) + "  problem  no end record"},
        {"no closing stop", [&](Bytes& b) { Put(b, stop, "C0"); },
         "  problem  no closing stop: the last record that does anything is not a stop"},
        {"no records", [](Bytes& b) { b.assign(b.size(), 0); },
         "256  problem  no command byte (0xC0 and up) after the leader"},
        {"too short", [](Bytes& b) { b.resize(100); },
         "0  problem  too short for the T15 leader: 100 bytes"},
    };
    for (const auto& c : cases) {
        Bytes bad = good;
        c.damage(bad);
        const std::string found = CheckText("bad.t15", bad);
        EXPECT_NE(found.find(c.finding), std::string::npos)
            << c.name << ": " << c.finding << " not in:\n"
            << found;
    }
}

TEST_F(T15ExamineTest, CheckListsTheFirstFindingsAndCountsTheRest) {
    const Bytes good = Written();
    const std::size_t stop = Find(good, "C6 00 00 00");
    Bytes bad(good.begin(), good.begin() + long(stop));
    for (int i = 0; i < 300; ++i)
        bad.insert(bad.end(), {0xCC, 0x0C, 0x00, 0x00}); // unknown code 3
    bad.insert(bad.end(), good.begin() + long(stop), good.end());
    bad[0] = 0; // a note, at offset 0, among the problems
    WriteBytes(Path("bad.t15"), bad);
    const auto lines = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };
    const ToolRun some = Run({"check", "bad.t15"});
    EXPECT_EQ(some.exitCode, 1);
    EXPECT_EQ(lines(some.out), 102) << some.out;
    EXPECT_EQ(some.out.substr(0, 10), "0  note  t") << some.out;
    EXPECT_NE(some.out.find("\n... 201 more findings not listed (--all lists every one)\n"
                            "bad.t15: 300 problems, 1 note\n"),
              std::string::npos)
        << some.out;
    const ToolRun all = Run({"check", "bad.t15", "--all"});
    EXPECT_EQ(lines(all.out), 302);
    EXPECT_NE(all.out.find(std::to_string(stop + 299 * 4) + "  problem  unknown command code 3"),
              std::string::npos);
}

TEST_F(T15ExamineTest, CheckFailsOnProblemsAndOnNotesOnlyWhenAsked) {
    Bytes file = Written();
    file[0] = 0; // the block count: a note
    WriteBytes(Path("note.t15"), file);
    const ToolRun notes = Run({"check", "note.t15"});
    EXPECT_EQ(notes.exitCode, 0) << notes.out;
    EXPECT_NE(notes.out.find("note.t15: no problems, 1 note\n"), std::string::npos) << notes.out;
    EXPECT_EQ(Run({"check", "note.t15", "--notes-fail"}).exitCode, 1);
}

TEST_F(T15ExamineTest, InfoComparesTheBlockCountWithTheLength) {
    Bytes file = Written();
    const std::string blocks = std::to_string(file.size() / 12);
    EXPECT_NE(
        Run({"info", "w.t15"}).out.find("blocks           " + blocks + " (matches the length)\n"),
        std::string::npos);
    Put(file, 0, "05 00 00 00");
    WriteBytes(Path("w.t15"), file);
    const ToolRun run = Run({"info", "w.t15", "--json"});
    EXPECT_NE(run.out.find("\"blocks\": {\n    \"count\": 5,\n    \"byLength\": " + blocks +
                           ",\n    \"match\": false\n  }"),
              std::string::npos)
        << run.out;
}

} // namespace
