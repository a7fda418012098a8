#include "schiffli/platform/process.h"

#include "schiffli/platform/temp_name.h"
#include "schiffli/platform/win32/handle_io.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <shellapi.h>

namespace {

std::string toUtf8(const wchar_t* text) {
    const int need = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (need <= 1)
        return std::string();
    std::string out(std::size_t(need), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), need, nullptr, nullptr);
    out.resize(std::size_t(need - 1));
    return out;
}

constexpr unsigned kFolderAttempts = 100;

} // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(toUtf8(wide[i]));
    ::LocalFree(wide);
    return out;
}

void UseStandardStreamsAsBytes() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}

bool StandardErrorIsTerminal() {
    return ::_isatty(2) != 0;
}

unsigned long ProcessId() {
    return ::GetCurrentProcessId();
}

// A folder made in the user's own temporary folder is the user's alone.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix, std::error_code& cause) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        cause = ec;
        return {};
    }
    const std::uint64_t seed =
        std::uint64_t(::GetTickCount64()) ^ std::uint64_t(::GetCurrentProcessId()) << 32;
    for (unsigned attempt = 0; attempt < kFolderAttempts; ++attempt) {
        const std::string name =
            prefix + TempFileName(seed, attempt).substr(sizeof kTempNamePrefix - 1, 6);
        const std::filesystem::path folder = base / std::filesystem::u8path(name);
        if (::CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            cause = LastSystemError();
            return {};
        }
    }
    cause = Win32Cause(ERROR_ALREADY_EXISTS);
    return {};
}
