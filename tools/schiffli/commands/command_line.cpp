#include "tools/schiffli/commands/command_line.h"

#include "schiffli/platform/interrupt.h"
#include "schiffli/schiffli.h"
#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/usage_error.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>

namespace {

bool isHelpOrVersion(const CLI::ParseError& e) {
    return dynamic_cast<const CLI::Success*>(&e) || dynamic_cast<const CLI::CallForHelp*>(&e) ||
           dynamic_cast<const CLI::CallForAllHelp*>(&e) ||
           dynamic_cast<const CLI::CallForVersion*>(&e);
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    const std::string version = std::string("schiffli ") + SCHIFFLI_VERSION_STRING;
    // What the app would print, without building it or the exception it
    // answers --version with.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << version << std::endl;
        return kExitOk;
    }
    CLI::App app;
    DescribeApp(app, version);
    // A command's options cost more to build than a small file's work: only
    // the command named first is built (none for --version, which the app
    // answers before any), every one for the app's own help and its errors.
    const std::string named = argc > 1 ? argv[1] : "";
    const auto& all = AllCommands();
    const bool one = named == "--version" ||
                     std::any_of(all.begin(), all.end(),
                                 [&](const Command& command) { return named == command.name; });
    for (const Command& command : all)
        if (!one || named == command.name)
            command.add(app);
    if (argc <= 1) {
        std::cerr << app.help();
        return kExitUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (isHelpOrVersion(e))
            return app.exit(e);
        std::cerr << UsageErrorLine(app, e) << '\n';
        return kExitUsage;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << app.help();
        return kExitUsage;
    }
    // Before the command writes any file: Ctrl-C and kill then leave no
    // temporary file. Nothing before it writes one.
    EndInOrderWhenInterrupted();
    try {
        return RunSelectedCommand();
    } catch (const std::bad_alloc&) {
        return ReportFailure("not enough memory");
    } catch (const std::exception& e) {
        return ReportFailure(e.what());
    }
}
