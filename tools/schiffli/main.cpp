#include "schiffli/schiffli.h"
#include "tools/schiffli/commands/commands.h"

#include <CLI/CLI.hpp>

#include <exception>

int main(int argc, char** argv) {
    CLI::App app{"schiffli: convert, inspect and preview schiffli machine files"};
    app.set_version_flag("--version", std::string("schiffli ") + SCHIFFLI_VERSION_STRING);
    app.require_subcommand(0, 1);
    app.footer("\nExample:\n  schiffli convert rose.t15 rose.pat\n"
               "Each command has --help with an example of its own.\n");
    for (const Command& command : AllCommands())
        command.add(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 exits 0 for --help and --version; every other parse error is a usage error.
        const int code = app.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
        return kExitOk;
    }
    try {
        return RunSelectedCommand();
    } catch (const std::exception& e) {
        return ReportFailure(e.what());
    }
}
