// Ctrl-C and kill in the middle of a save: the real tool on a design large
// enough that its save takes a while, signalled once its temporary file is
// there.
#if !defined(_WIN32) // POSIX signals; wine delivers no console control event to try Windows' handler with
#include "tests/tools/background_tool.h"
#include "tests/tools/tool_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kStitches = 4000000;

bool isLeftover(const fs::path& entry) {
    return entry.filename().string().rfind(".schiffli-", 0) == 0;
}

// The tool's leftovers anywhere under dir.
std::vector<std::string> leftoversIn(const fs::path& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (isLeftover(it->path()))
            found.push_back(it->path().string());
    return found;
}

// Waits until ready() holds; false when the tool ended first.
template <typename Ready> bool waitUntil(pid_t pid, Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// Until the tool has a temporary file or scratch folder under dir.
bool waitForSave(pid_t pid, const fs::path& dir) {
    return waitUntil(pid, [&] { return !leftoversIn(dir).empty(); });
}

// Until the tool has printed something into file.
bool waitForOutput(pid_t pid, const fs::path& file) {
    return waitUntil(pid, [&] {
        std::error_code ec;
        return fs::file_size(file, ec) > 0 && !ec;
    });
}

class InterruptTest : public ToolTest {
protected:
    // One large design for the whole suite, in PAT since it reads fastest.
    static void SetUpTestSuite() {
        char name[] = "/tmp/schiffli-interrupt-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        s_dir = name;
        std::ostringstream csv;
        csv << "type,x,y,color,code,arg1,arg2\n";
        for (int i = 0; i < kStitches; ++i)
            csv << (i % 50000 == 49999 ? 1 : 0) << ',' << (i * 37) % 2000 - 1000 << ','
                << (i * 91) % 2000 - 1000 << ",0,0,0,0\n";
        std::ofstream(s_dir / "big.csv") << csv.str();
        ASSERT_EQ(RunTool({"convert", "big.csv", "big.pat"}, s_dir).exitCode, 0);
        fs::remove(s_dir / "big.csv");
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    void CopyBig(const std::string& name) const { fs::copy_file(s_dir / "big.pat", Path(name)); }

    // Runs the tool, signals it once it saves; its exit code.
    int Interrupt(const std::vector<std::string>& args, int signal) const {
        BackgroundStart start;
        start.dir = Dir();
        const pid_t pid = StartInBackground(args, start);
        const bool saving = waitForSave(pid, Dir());
        ::kill(pid, signal);
        const int code = WaitForTool(pid);
        EXPECT_TRUE(saving) << "the tool ended before it saved";
        return code;
    }

    static fs::path s_dir;
};

fs::path InterruptTest::s_dir;

// Every signal that ends a program by default, SIGQUIT among them.
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};

struct Case {
    std::vector<std::string> args;
    const char* target;
    bool targetExists;
};

TEST_F(InterruptTest, ASignalMidSaveRemovesTheTemporariesAndLeavesTheTargetAsItWas) {
    const Case cases[] = {
        {{"convert", "big.pat", "out.t15"}, "out.t15", false},
        {{"convert", "big.pat", "out.csv"}, "out.csv", true},
        {{"convert", "big.pat", "out.dst", "--strict"}, "out.dst", false},
        {{"render", "big.pat", "out.svg"}, "out.svg", true},
        {{"render", "big.pat", "out.png"}, "out.png", false},
    };
    for (const int signal : kEndingSignals)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.args[0] + " " + c.target + " signal " + std::to_string(signal));
            fs::remove_all(Dir());
            fs::create_directory(Dir());
            CopyBig("big.pat");
            if (c.targetExists)
                WriteText(c.target, "old");
            EXPECT_EQ(Interrupt(c.args, signal), 128 + signal);
            EXPECT_EQ(leftoversIn(Dir()), std::vector<std::string>());
            if (c.targetExists)
                EXPECT_TRUE(ReadText(c.target) == "old") << "the target changed";
            else
                EXPECT_FALSE(fs::exists(Path(c.target)));
        }
}

// Before a command makes any file, the signal ends it at once, with the same
// code as in the middle of a save.
TEST_F(InterruptTest, ASignalBeforeAnySaveEndsTheCommandWithTheSameCode) {
    CopyBig("big.pat");
    for (const int signal : kEndingSignals) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        fs::remove(Path("stdout.txt"));
        BackgroundStart start;
        start.dir = Dir();
        const pid_t pid = StartInBackground({"dump", "big.pat"}, start);
        const bool printing = waitForOutput(pid, Path("stdout.txt"));
        ::kill(pid, signal);
        EXPECT_EQ(WaitForTool(pid), 128 + signal);
        EXPECT_TRUE(printing) << "the tool ended before it printed";
        EXPECT_EQ(leftoversIn(Dir()), std::vector<std::string>());
    }
}

TEST_F(InterruptTest, AnInterruptedBatchSaysWhatItDid) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        fs::remove_all(Dir());
        fs::create_directories(Path("in"));
        WriteText("in/small.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,9,9,0,0,0,0\n");
        for (int i = 0; i < 4; ++i)
            CopyBig("in/big" + std::to_string(i) + ".pat");
        EXPECT_EQ(Interrupt({"batch", "in", "--to", "t15", "--out", "out", "--jobs", "2"}, signal),
                  128 + signal);
        EXPECT_EQ(leftoversIn(Dir()), std::vector<std::string>());
        const std::string out = ReadText("stdout.txt");
        EXPECT_EQ(out.rfind("interrupted: converted ", 0), 0u) << out;
        EXPECT_NE(out.find(" of 5 files"), std::string::npos) << out;
        EXPECT_NE(out.find(" not done\n"), std::string::npos) << out;
    }
}

} // namespace

#endif
