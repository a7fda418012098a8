#ifndef SCHIFFLI_TESTS_TOOLS_BACKGROUND_TOOL_H
#define SCHIFFLI_TESTS_TOOLS_BACKGROUND_TOOL_H

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// How the tool is started in the background, as a shell starts a command in
// the foreground: every signal that ends a program at its default, none
// blocked.
struct BackgroundStart {
    std::filesystem::path dir;      // its working folder
    std::string out = "stdout.txt"; // its stdout and stderr, in dir; empty: /dev/null
    std::string err = "stderr.txt";
    std::uint64_t addressSpace = 0; // its limit in bytes (ulimit -v); 0: none
    unsigned seconds = 0;           // killed by SIGALRM after this long; 0: never
};

pid_t StartInBackground(const std::vector<std::string>& args, const BackgroundStart& start);

// Waits for the tool; its exit code, or -signal when a signal ended it.
int WaitForTool(pid_t pid);

#endif
