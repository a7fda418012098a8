// The renderer module's one exported symbol.
#include "tools/schiffli/commands/command_line.h"
#include "tools/schiffli/render/renderer_module.h"

#include <iostream>

extern "C" __attribute__((visibility("default"))) int SCHIFFLI_RENDERER_ENTRY(int argc,
                                                                              char** argv) {
    const int code = RunCommandLine(argc, argv);
    // These streams are the module's runtime's: out before the command ends the process.
    std::cout.flush();
    std::cerr.flush();
    return code;
}
