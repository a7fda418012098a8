#ifndef SCHIFFLI_TESTS_TOOLS_RUN_TOOL_H
#define SCHIFFLI_TESTS_TOOLS_RUN_TOOL_H

#include <filesystem>
#include <string>
#include <vector>

// What one run of the real schiffli executable gave.
struct ToolRun {
    int exitCode = -1; // -1 when it did not exit normally (killed by a signal)
    std::string out;
    std::string err;
};

// How the executable is started beyond its arguments.
struct ToolStart {
    int umask = -1;            // the process's umask; -1 keeps the test's own
    bool unprivileged = false; // as nobody, when the test runs as root
};

// The schiffli executable: the build's, or the copy that SCHIFFLI_TOOL_PATH
// names when the tests run from a copy (as another user does in CI).
std::string ToolPath();

// Runs the schiffli executable with these arguments (without the program
// name), in the given working directory (the current one when empty), with
// input on its stdin; waits for it and captures both output streams.
ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& workDir = {},
                const std::string& input = {}, const ToolStart& start = {});

#endif
