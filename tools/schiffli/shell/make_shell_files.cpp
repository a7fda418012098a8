// Writes the manual page and the completion scripts of the command into the
// folder given, from the same command definitions as the command itself.
#include "schiffli/schiffli.h"
#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/shell/completion.h"
#include "tools/schiffli/shell/man_page.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>

namespace {

bool write(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    const bool written = WriteFileAtomically(
        file,
        [&](std::ostream& out, std::string&) {
            out << text;
            return true;
        },
        error);
    if (!written)
        std::cerr << "make_shell_files: " << DisplayPath(file) << ": " << error << '\n';
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_shell_files FOLDER\n";
        return 2;
    }
    const std::string version = std::string("schiffli ") + SCHIFFLI_VERSION_STRING;
    CLI::App app;
    DescribeApp(app, version);
    for (const Command& command : AllCommands())
        command.add(app);
    const std::filesystem::path folder = argv[1];
    try {
        return write(folder / "schiffli.1", ManPage(app, version)) &&
                       write(folder / "schiffli.bash", BashCompletion(app)) &&
                       write(folder / "_schiffli", ZshCompletion(app))
                   ? 0
                   : 1;
    } catch (const std::exception& e) {
        std::cerr << "make_shell_files: " << e.what() << '\n';
        return 1;
    }
}
