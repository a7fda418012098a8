#include "schiffli/platform/process.h"

#include <cerrno>
#include <unistd.h>

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void UseStandardStreamsAsBytes() {}

bool StandardErrorIsTerminal() {
    return ::isatty(2) == 1;
}

unsigned long ProcessId() {
    return static_cast<unsigned long>(::getpid());
}

std::filesystem::path MakeTemporaryFolder(const std::string& prefix, std::error_code& cause) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string name = ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(name.data())) {
        cause = std::error_code(errno, std::generic_category());
        return {};
    }
    return name;
}
