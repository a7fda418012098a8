// What every input and output of the tool refuses, through the platform
// layer: POSIX file modes, FIFOs and devices.
#include "tests/tools/tool_test.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using FileRefusalsTest = ToolTest;

const char kDesign[] = "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,30,5,0,0,0,0\n";

// The command that writes each kind of output from a.csv.
std::vector<std::string> writing(const std::string& target) {
    const std::string ext = fs::path(target).extension().string();
    if (ext == ".png" || ext == ".svg" || ext == ".pdf")
        return {"render", "a.csv", target};
    return {"convert", "a.csv", target};
}

const char* const kOutputs[] = {"csv", "json", "dst", "t15", "pat", "svg", "pdf",
#if !defined(_WIN32) // drawn with cairo
                                "png"
#endif
};

// Root writes any file: the refusal of a read-only one is tried as nobody,
// in a folder anyone may write to.
TEST_F(FileRefusalsTest, EveryOutputRefusesAReadOnlyTargetAlike) {
    WriteText("a.csv", kDesign);
    fs::permissions(Dir(), fs::perms::all);
    for (const char* ext : kOutputs) {
        const std::string target = std::string("ro.") + ext;
        WriteText(target, "old");
        fs::permissions(Path(target), fs::perms(0444));
        const ToolRun run = RunTool(writing(target), Dir(), {}, ToolStart{-1, true});
        if (run.exitCode == 127)
            GTEST_SKIP() << "cannot run the tool as nobody here";
        EXPECT_EQ(run.exitCode, 1) << target;
        EXPECT_EQ(run.err, "schiffli: " + target + ": cannot write the file: permission denied\n");
        EXPECT_EQ(ReadText(target), "old") << target;
    }
    for (const std::string& name : Listing())
        EXPECT_NE(name.rfind(".schiffli-", 0), 0u) << "left behind: " << name;
}

#if !defined(_WIN32) // FIFOs and devices
TEST_F(FileRefusalsTest, NoOutputReplacesAFifoOrADevice) {
    WriteText("a.csv", kDesign);
    for (const char* ext : kOutputs) {
        const std::string fifo = std::string("fifo.") + ext;
        ASSERT_EQ(::mkfifo(Path(fifo).c_str(), 0666), 0);
        const ToolRun toFifo = Run(writing(fifo));
        EXPECT_EQ(toFifo.exitCode, 1) << fifo;
        EXPECT_EQ(toFifo.err, "schiffli: " + fifo + ": is a FIFO, not a file\n");
        EXPECT_TRUE(fs::is_fifo(Path(fifo)));
        // Only root may make a device node; the null device is harmless.
        const std::string device = std::string("device.") + ext;
        if (::mknod(Path(device).c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            continue;
        const ToolRun toDevice = Run(writing(device));
        EXPECT_EQ(toDevice.err, "schiffli: " + device + ": is a device, not a file\n");
        EXPECT_TRUE(fs::is_character_file(Path(device)));
    }
}

// Nothing is read from an input that is no regular file: a FIFO would hold
// the command until something writes to it, a device may never end.
TEST_F(FileRefusalsTest, EveryCommandRefusesAnInputThatIsNoFileBeforeReadingIt) {
    struct Input {
        std::string name;
        std::string cause;
    };
    std::vector<Input> inputs;
    for (const char* ext : {"csv", "json", "dst", "t15", "pat"}) {
        const std::string fifo = std::string("fifo.") + ext;
        const std::string zero = std::string("zero.") + ext;
        ASSERT_EQ(::mkfifo(Path(fifo).c_str(), 0666), 0);
        fs::create_symlink("/dev/zero", Path(zero));
        inputs.push_back({fifo, "is a FIFO, not a file"});
        inputs.push_back({zero, "is a device, not a file"});
    }
    for (const Input& in : inputs)
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"convert", in.name, "out.csv"},
              {"info", in.name},
              {"dump", in.name},
              {"check", in.name},
              {"render", in.name, "out.png"}}) {
            const ToolRun run = Run(command);
            EXPECT_EQ(run.exitCode, 1) << command[0] << ' ' << in.name;
            EXPECT_NE(run.err.find(in.name + ": " + in.cause), std::string::npos)
                << command[0] << ' ' << in.name << ": " << run.err;
        }
    EXPECT_FALSE(fs::exists(Path("out.csv")));
    EXPECT_FALSE(fs::exists(Path("out.png")));
}
#endif

} // namespace
