#ifndef SCHIFFLI_PLATFORM_PROCESS_H
#define SCHIFFLI_PLATFORM_PROCESS_H

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// What a command-line program needs of its process beyond files.

// The program's arguments, the program's name first, as UTF-8: on Windows
// taken from the wide command line, whatever the system's code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output and error carry the bytes written, as on POSIX: Windows
// would put a CR before each LF, and its console would show UTF-8 in another
// code page.
void UseStandardStreamsAsBytes();

// Whether standard error goes to a terminal (a console on Windows).
bool StandardErrorIsTerminal();

unsigned long ProcessId();

// A new folder only this user may enter, in the system's temporary folder,
// named prefix and six characters; empty, with the cause, when none can be made.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix, std::error_code& cause);

#endif
