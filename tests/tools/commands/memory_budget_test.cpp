// Every command within the memory the guide (docs/commands.md) promises it, on large designs
// and on inputs that would make a careless reader take without bound: the
// real tool under a limit of its address space (ulimit -v), computed from the
// guide's budget for the files it is given.
#if !defined(_WIN32) // a limit of the address space (ulimit -v) is POSIX
#include "tests/tools/background_tool.h"
#include "tests/tools/tool_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMB = 1 << 20;
constexpr std::uint64_t kBase = 64 * kMB; // the program, its libraries and threads
constexpr std::uint64_t kDesignPerStitch = 16;
constexpr int kStitches = 2000000;
constexpr unsigned kSeconds = 120;
constexpr int kPatterns = 100000;
constexpr std::uint64_t kPatternBytes = 1008 / 8; // of a pattern of 1008 needles
constexpr int kStops = 1000000;

// What a row's budget counts: the guide's terms.
struct Budget {
    int files = 1;     // times the larger of its files
    int designs = 0;   // times the design
    int patterns = 0;  // times the needle patterns held
    int documents = 0; // times the needle-pattern JSON written, held whole as a document
};

struct Row {
    std::vector<std::string> args;
    Budget budget;
    bool fails = false; // the input is no design: a clear refusal
};

class MemoryBudgetTest : public ToolTest {
protected:
    static void SetUpTestSuite() {
        // The C library reserves 64 MB of address space for each thread's
        // heap, whenever that thread first allocates: with one heap the
        // limit measures what the command takes, not when its threads ran.
        ::setenv("MALLOC_ARENA_MAX", "1", 1);
        char name[] = "/tmp/schiffli-budget-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        s_dir = name;
        std::ostringstream csv;
        csv << "type,x,y,color,code,arg1,arg2\n";
        for (int i = 0; i < kStitches; ++i)
            csv << (i % 40000 == 39999 ? 1 : 0) << ',' << (i * 37) % 2000 - 1000 << ','
                << (i * 91) % 2000 - 1000 << ",0,0,0,0\n";
        std::ofstream(s_dir / "big.csv") << csv.str();
        // Every stitch a colour stop, each a dot on the picture, in a walk
        // of short steps.
        std::ostringstream stops;
        stops << "type,x,y,color,code,arg1,arg2\n";
        for (int i = 0; i < kStops; ++i)
            stops << "2," << (i * 37) % 20000 - 10000 << ',' << (i / 7) % 20000 - 10000 << ','
                  << i % 20 << ",0,0,0\n";
        std::ofstream(s_dir / "big-stops.csv") << stops.str();
        for (const char* to : {"big.pat", "big.t15", "big.dst", "big.json"})
            ASSERT_EQ(RunTool({"convert", "big.csv", to}, s_dir).exitCode, 0) << to;
        // Hostile: endless devices, a FIFO nobody writes, a folder, and
        // 2 GB files of zeros that take no disk.
        for (const char* e : {"t15", "pat", "dst", "csv", "json"}) {
            const std::string ext = e;
            fs::create_symlink("/dev/zero", s_dir / ("zero." + ext));
            std::ofstream(s_dir / ("sparse." + ext)).close();
            fs::resize_file(s_dir / ("sparse." + ext), 2048 * kMB);
        }
        std::ofstream needles(s_dir / "needles.json");
        needles << "{\"patterns\": [\n";
        for (int i = 0; i < kPatterns; ++i)
            needles << (i ? ",\n" : "") << "  {\"needles\": 1008, \"rapport\": " << i % 7 + 1
                    << ", \"working\": \"0-" << 1007 - i % 4 << "/" << i % 4 + 1 << "\"}";
        needles << "\n]}\n";
        needles.close();
        ASSERT_EQ(RunTool({"convert", "needles.json", "needles.npf"}, s_dir).exitCode, 0);
        // JSON that a document reader would hold many times over: 20 MB of
        // empty patterns, of nesting, and of keys no profile has.
        std::ofstream empties(s_dir / "empties.json");
        empties << "{\"patterns\": [{}";
        for (int i = 0; i < 7000000; ++i)
            empties << ",{}";
        empties << "]}";
        empties.close();
        std::ofstream(s_dir / "deep.json") << std::string(20000000, '[');
        std::ofstream keys(s_dir / "keys.json");
        keys << "{\"k\": 1";
        for (int i = 0; i < 2000000; ++i)
            keys << ",\"k" << i << "\": 1";
        keys << "}";
        keys.close();
        std::ofstream(s_dir / "tiny.csv") << "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n";
        ASSERT_EQ(::mkfifo((s_dir / "fifo.pat").c_str(), 0600), 0);
        fs::create_directory(s_dir / "dir.t15");
    }
    static void TearDownTestSuite() {
        ::unsetenv("MALLOC_ARENA_MAX");
        fs::remove_all(s_dir);
    }

    static std::uint64_t Size(const std::string& name) {
        std::error_code ec;
        return fs::is_regular_file(s_dir / name, ec) ? fs::file_size(s_dir / name, ec) : 0;
    }

    // The limit for a row: the larger of the files it names that exist, the
    // design of the large ones, and the needle patterns held.
    static std::uint64_t Limit(const Row& row) {
        std::uint64_t largest = 0;
        bool big = false;
        for (const std::string& arg : row.args) {
            largest = std::max(largest, Size(arg));
            big = big || arg.rfind("big.", 0) == 0;
        }
        if (row.budget.patterns || row.budget.documents)
            largest = std::max({largest, Size("needles.json"), Size("needles.npf")});
        const std::uint64_t design = big ? kDesignPerStitch * kStitches : 0;
        return kBase + row.budget.files * largest + row.budget.designs * design +
               row.budget.patterns * kPatterns * kPatternBytes +
               row.budget.documents * Size("needles.json");
    }

    static fs::path s_dir;
};

fs::path MemoryBudgetTest::s_dir;

std::vector<Row> rows() {
    const Budget file{1, 0}, design{1, 1}, conversion{2, 2}, strict{3, 3};
    std::vector<Row> rows;
    for (const char* in : {"big.pat", "big.t15", "big.dst", "big.csv", "big.json"}) {
        const std::string name = in;
        const bool list = name == "big.csv" || name == "big.json"; // checked by loading it
        rows.push_back({{"info", in}, design});
        rows.push_back({{"check", in}, list ? design : file});
        rows.push_back({{"dump", in}, list ? design : file});
    }
    for (const char* out : {"out.t15", "out.pat", "out.dst", "out.csv"})
        rows.push_back({{"convert", "big.pat", out}, conversion});
    rows.push_back({{"convert", "big.json", "out.pat"}, conversion});
    rows.push_back({{"convert", "big.t15", "out.dst", "--strict"}, strict});
    rows.push_back({{"convert", "big.pat", "out.csv", "--strict"}, strict});
    rows.push_back({{"convert", "needles.json", "out.npf"}, Budget{1, 0, 2, 0}});
    rows.push_back({{"convert", "needles.npf", "out.json"}, Budget{1, 0, 2, 16}});
    // Vector pictures are written as they are drawn, whatever their size.
    for (const char* in : {"big.dst", "big-stops.csv"})
        for (const char* out : {"out.svg", "out.pdf"})
            for (const char* width : {"1200", "8000"})
                rows.push_back({{"render", in, out, "--width", width}, design});
    for (const char* json : {"empties.json", "deep.json", "keys.json"}) {
        rows.push_back({{"convert", json, "out.npf"}, file, true});
        rows.push_back({{"info", "tiny.csv", "--machine", json}, file, true});
    }
    std::vector<std::string> hostile = {"fifo.pat", "dir.t15"};
    for (const std::string e : {"t15", "pat", "dst", "csv", "json"})
        hostile.insert(hostile.end(), {"zero." + e, "sparse." + e});
    // PAT and DST read zeros as stitches: 2 GB of zeros is no small budget.
    const std::vector<std::string> readWhole = {"sparse.pat", "sparse.dst"};
    for (const std::string& in : hostile) {
        const bool sparse = in.rfind("sparse.", 0) == 0;
        rows.push_back({{"check", in}, file, true});
        if (std::find(readWhole.begin(), readWhole.end(), in) == readWhole.end()) {
            rows.push_back({{"info", in}, file, true});
            rows.push_back({{"convert", in, "out.csv"}, conversion, true});
            rows.push_back({{"render", in, "out.svg"}, design, true});
        }
        // Dump lists every record of a large file, however long that takes.
        if (!sparse)
            rows.push_back({{"dump", in}, file, true});
    }
    return rows;
}

bool memoryMessage(const std::string& err) {
    for (const char* sign : {"bad_alloc", "memory", "Cannot allocate"})
        if (err.find(sign) != std::string::npos)
            return true;
    return false;
}

TEST_F(MemoryBudgetTest, EveryCommandStaysWithinItsBudget) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than any budget";
#endif
    for (const Row& row : rows()) {
        std::string line;
        for (const std::string& a : row.args)
            line += a + " ";
        SCOPED_TRACE(line);
        BackgroundStart start;
        start.dir = s_dir;
        start.out = "budget-stdout.txt";
        start.err = "budget-stderr.txt";
        start.addressSpace = Limit(row);
        start.seconds = kSeconds;
        const int code = WaitForTool(StartInBackground(row.args, start));
        // check tells its findings on stdout, a lack of memory among them.
        std::string err;
        for (const std::string& name : {start.err, start.out}) {
            std::ifstream in(s_dir / name);
            std::string text(std::istreambuf_iterator<char>(in), {});
            err += text.substr(0, 400);
        }
        EXPECT_EQ(code, row.fails ? 1 : 0) << err;
        EXPECT_FALSE(memoryMessage(err)) << err;
        for (const char* out : {"out.t15", "out.pat", "out.dst", "out.csv", "out.json", "out.npf",
                                "out.svg", "out.pdf"})
            fs::remove(s_dir / out);
    }
}

} // namespace

namespace {

// Under a limit that the files cannot fit in, the message says what did not
// fit, and nothing is written: a small file asking for huge patterns, a
// stitch list larger than the whole limit; one that is no stitch list says
// so at once, whatever its length.
TEST_F(MemoryBudgetTest, InputsBeyondMemorySayWhatDidNotFit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than any budget";
#endif
    std::ofstream huge(s_dir / "huge.json");
    huge << "{\"patterns\": [";
    for (int i = 0; i < 200; ++i)
        huge << (i ? "," : "")
             << "{\"needles\": 16777216, \"rapport\": 1, \"working\": \"0-16777215\"}";
    huge << "]}";
    huge.close();
    // A stitch list that starts well, then holds more than memory can.
    std::ofstream(s_dir / "listed.csv") << "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n";
    fs::resize_file(s_dir / "listed.csv", 2048 * kMB);
    const struct {
        std::vector<std::string> args;
        std::string begins;
        std::string ends;
    } cases[] = {
        {{"convert", "huge.json", "out.npf"},
         "schiffli: huge.json: not enough memory for ",
         " patterns of 16777216 needles\n"},
        {{"convert", "sparse.csv", "out.t15"},
         "schiffli: sparse.csv: line 1: longer than 4096 bytes",
         "\n"},
        {{"convert", "listed.csv", "out.t15"}, "schiffli: listed.csv: not enough memory ", "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        BackgroundStart start;
        start.dir = s_dir;
        start.addressSpace = 300 * kMB;
        start.seconds = kSeconds;
        const int code = WaitForTool(StartInBackground(c.args, start));
        std::ifstream in(s_dir / start.err);
        const std::string err(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(code, 1) << err;
        EXPECT_EQ(err.rfind(c.begins, 0), 0u) << err;
        EXPECT_EQ(err.size() - std::min(err.size(), c.ends.size()), err.rfind(c.ends)) << err;
        EXPECT_FALSE(fs::exists(s_dir / c.args[2]));
    }
}

// So little address space that a thread cannot be had: the command does its
// work on fewer threads, or fails with a message, but does not abort.
TEST_F(MemoryBudgetTest, WithoutRoomForThreadsCommandsStillEndInOrder) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory takes more address space than any budget";
#endif
    std::ofstream(s_dir / "small.csv") << "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n";
    const std::vector<std::vector<std::string>> commands = {
        {"batch", "small.csv", "--to", "pat", "--out", "out.batch", "--jobs", "4"},
        {"convert", "small.csv", "out.t15"},
        {"info", "small.csv"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0]);
        BackgroundStart start;
        start.dir = s_dir;
        start.out.clear();
        start.addressSpace = 25 * kMB;
        start.seconds = kSeconds;
        const int code = WaitForTool(StartInBackground(args, start));
        EXPECT_TRUE(code == 0 || code == 1) << "exit " << code;
    }
    fs::remove_all(s_dir / "out.batch");
    fs::remove(s_dir / "out.t15");
}

} // namespace

#endif
