/*
 * Builds a small T15 file with the real writer, then checks how dump, check and info describe it,
 * whole and damaged. Offsets of the interesting records are searched for in the written bytes
 * rather than fixed, so expectations follow the file's actual length. Damage is made on copies of
 * the bytes, which then go either through the tool's command line or directly to the format's
 * checker and dumper.
 */
#include "tests/tools/inspect/inspect_test.h"

#include "tools/schiffli/formats/design_io.h"

#include <algorithm>
#include <functional>

namespace {

class T15InspectTest : public InspectTest {
protected:
    // A small file as the writer makes it: a stitch of 10 to the right.
    Bytes Written() {
        // Two rows of type 0, at (0, 0) and (10, 0), give one visible step of 10 units, which the
        // file holds as the record C0 0C 00 00.
        WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n");
        Design design;
        std::string error;
        // The save runs only when the load succeeded, so the error text belongs to the first of
        // the two that failed.
        EXPECT_TRUE(LoadDesign(Path("d.csv"), {}, design, error) &&
                    SaveDesign(Path("w.t15"), {}, design, error))
            << error;
        return ReadBytes(Path("w.t15"));
    }

    // Gives the offset of the first match at any byte position, not only at record starts. A
    // pattern must therefore not occur earlier in the file. Without a match the test is marked
    // failed and the result is the length of the file.
    static std::size_t Find(const Bytes& bytes, const std::string& hex) {
        const Bytes needle = FromHex(hex);
        const auto it = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
        EXPECT_NE(it, bytes.end()) << hex;
        return std::size_t(it - bytes.begin());
    }

    // Overwrites in place and never grows the file, so the position plus the number of new bytes
    // must stay within it.
    static void Put(Bytes& bytes, std::size_t at, const std::string& hex) {
        const Bytes b = FromHex(hex);
        std::copy(b.begin(), b.end(), bytes.begin() + std::ptrdiff_t(at));
    }
};

TEST_F(T15InspectTest, DumpLabelsTheLeaderAndGivesTheStatesAfterEachRecord) {
    const Bytes file = Written();
    const ToolRun run = Run({"dump", "w.t15"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A block is 12 bytes, three records of 4 bytes. The records start at 396, which is 4 + 188 +
    // 204.
    const std::string blocks = std::to_string(file.size() / 12);
    const std::size_t end = Find(file, "D0 00 00 00");
    // States are those after the record is applied: jump is on at the start, code 1 turns it off,
    // the stitch turns code5 off, and the stop turns both on again and raises the colour from 0 to
    // 1.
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

TEST_F(T15InspectTest, DumpOfAShortOrCutFileSaysSo) {
    // 100 bytes end inside the leader, which takes 192. With 400 zero bytes the leader is
    // complete, and the 208 bytes left hold no 0xC0.
    EXPECT_NE(Dumped("a.t15", Bytes(100, 0)).find("0  (100 bytes)  shorter than the T15 leader"),
              std::string::npos);
    EXPECT_NE(Dumped("a.t15", Bytes(400, 0)).find("192  (208 bytes)  no record start byte"),
              std::string::npos);
    Bytes cut = Written();
    // Two bytes off a file of 4-byte records leave half a record, here the last two bytes of the
    // zero padding.
    cut.resize(cut.size() - 2);
    EXPECT_NE(Dumped("a.t15", cut).find("00 00  2 bytes, too few for a whole record"),
              std::string::npos);
}

TEST_F(T15InspectTest, CheckPassesWhatTheWriterMakes) {
    Written();
    const ToolRun run = Run({"check", "w.t15"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "w.t15: no problems found\n");
}

TEST_F(T15InspectTest, CheckNamesEachProblemAtItsOffset) {
    const Bytes good = Written();
    const std::size_t stitch = Find(good, "C0 0C 00 00");
    const std::size_t stop = Find(good, "C6 00 00 00");
    const std::size_t end = Find(good, "D0 00 00 00");
    const std::string blocks = std::to_string(good.size() / 12);
    // Each damage is looked for as a substring of all findings, because one change can cause
    // several: zeroing the whole file also spoils the block count and the leader. In the command
    // byte, bit 3 counts 1, bit 2 counts 2 and bit 1 counts 4, so C8 is code 1, C6 is 6 and CC is
    // 3. The coordinate byte 0F ends in the bits 111. The closing stop case leaves out the offset
    // and starts with the two spaces that follow it.
    const struct {
        std::string name;
        std::function<void(Bytes&)> damage;
        std::string finding;
    } cases[] = {
        {"block count", [](Bytes& b) { Put(b, 0, "05 00 00 00"); },
         "0  the block count says 5, the length gives " + blocks},
        {"leader", [](Bytes& b) { Put(b, 20, "00 00"); },
         "20  the leader differs from the standard one in 2 bytes"},
        {"before records", [](Bytes& b) { Put(b, 300, "C8"); },
         "300  bytes before the first record (0xC0 at 396) are not zero"},
        {"partial", [](Bytes& b) { b.resize(b.size() + 2); },
         std::to_string(good.size()) + "  the last record is cut short: 2 bytes"},
        {"length", [](Bytes& b) { b.resize(b.size() + 4); },
         std::to_string(good.size() + 4) + "  the length " + std::to_string(good.size() + 4) +
             " is not a multiple of 12"},
        {"digit 111", [&](Bytes& b) { Put(b, stitch + 1, "0F"); },
         std::to_string(stitch) + "  a digit has the code 111"},
        {"unknown code", [&](Bytes& b) { Put(b, stitch, "CC"); },
         std::to_string(stitch) + "  unknown command code 3, read as a plain step"},
        {"odd command byte", [&](Bytes& b) { Put(b, stitch, "48"); },
         std::to_string(stitch) + "  command byte 0x48 is not a standard one; read as code 1"},
        {"high bits", [&](Bytes& b) { Put(b, stitch + 2, "C0"); },
         std::to_string(stitch) + "  coordinate bytes have bits 6 or 7 set"},
        {"after end", [&](Bytes& b) { Put(b, end + 4, "C0 0C 00 00"); },
         std::to_string(end + 4) + "  a record after the end record (at " + std::to_string(end) +
             ") is still read"},
        {"no end", [&](Bytes& b) { Put(b, end, "00"); },
         std::to_string(good.size()) + "  no end record"},
        {"no closing stop", [&](Bytes& b) { Put(b, stop, "C0"); },
         "  no closing stop: the last record that does anything is not a stop"},
        {"no records", [](Bytes& b) { b.assign(b.size(), 0); },
         "256  no record start byte 0xC0 after the leader"},
        {"too short", [](Bytes& b) { b.resize(100); },
         "0  too short for the T15 leader: 100 bytes"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that damage does not add up and the offsets found in the
        // good file stay valid.
        Bytes bad = good;
        c.damage(bad);
        const std::string found = CheckText("bad.t15", bad);
        EXPECT_NE(found.find(c.finding), std::string::npos)
            << c.name << ": " << c.finding << " not in:\n"
            << found;
    }
}

TEST_F(T15InspectTest, InfoComparesTheBlockCountWithTheLength) {
    Bytes file = Written();
    const std::string blocks = std::to_string(file.size() / 12);
    EXPECT_NE(
        Run({"info", "w.t15"}).out.find("blocks           " + blocks + " (matches the length)\n"),
        std::string::npos);
    // The count is stored low byte first, so these bytes read as 5, while the length still gives
    // the real number of blocks.
    Put(file, 0, "05 00 00 00");
    WriteBytes(Path("w.t15"), file);
    const ToolRun run = Run({"info", "w.t15", "--json"});
    EXPECT_NE(run.out.find("\"blocks\": {\n    \"count\": 5,\n    \"byLength\": " + blocks +
                           ",\n    \"match\": false\n  }"),
              std::string::npos)
        << run.out;
}

} // namespace
