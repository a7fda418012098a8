#include "schiffli/platform/process.h"
#include "tools/schiffli/commands/command_line.h"
#include "tools/schiffli/render/renderer_module.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    UseStandardStreamsAsBytes();
    std::vector<std::string> args = ProgramArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const int count = int(args.size());
    int code = 0;
    if (count > 1 && args[1] == "render" && RunInRenderer(count, pointers.data(), code))
        return code;
    return RunCommandLine(count, pointers.data());
}
