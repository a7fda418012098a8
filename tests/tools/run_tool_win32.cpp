#if defined(_WIN32)

#include "tests/tools/run_tool.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include <windows.h>

namespace {

std::wstring widen(const std::string& utf8) {
    if (utf8.empty())
        return std::wstring();
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(std::size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

// One argument as the child's command-line parser splits it back: quoted,
// with the backslashes before a quote doubled.
void appendQuoted(const std::wstring& arg, std::wstring& line) {
    line += L'"';
    std::size_t slashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        line.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        line += c;
    }
    line.append(2 * slashes, L'\\');
    line += L'"';
}

struct Handle {
    HANDLE h = nullptr;
    ~Handle() { close(); }
    void close() {
        if (h)
            ::CloseHandle(h);
        h = nullptr;
    }
};

// A pipe whose end `child` the child inherits.
void makePipe(Handle& read, Handle& write, bool childReads) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!::CreatePipe(&read.h, &write.h, &inherit, 0))
        throw std::runtime_error("CreatePipe failed");
    ::SetHandleInformation(childReads ? write.h : read.h, HANDLE_FLAG_INHERIT, 0);
}

void drain(HANDLE from, std::string& into) {
    char buffer[65536];
    DWORD n = 0;
    while (::ReadFile(from, buffer, sizeof buffer, &n, nullptr) && n > 0)
        into.append(buffer, n);
}

} // namespace

std::string ToolPath() {
    const char* copy = std::getenv("SCHIFFLI_TOOL_PATH");
    return copy && *copy ? copy : SCHIFFLI_TOOL_PATH;
}

ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                const std::string& input, const ToolStart&) {
    const std::wstring program = std::filesystem::absolute(std::filesystem::u8path(ToolPath()));
    std::wstring line;
    appendQuoted(program, line);
    for (const std::string& arg : args) {
        line += L' ';
        appendQuoted(widen(arg), line);
    }
    Handle inRead, inWrite, outRead, outWrite, errRead, errWrite;
    makePipe(inRead, inWrite, true);
    makePipe(outRead, outWrite, false);
    makePipe(errRead, errWrite, false);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = inRead.h;
    start.hStdOutput = outWrite.h;
    start.hStdError = errWrite.h;
    PROCESS_INFORMATION process{};
    const std::wstring dir = workDir.empty() ? std::wstring() : workDir.wstring();
    // Wine, busy with many processes at once, now and then fails a start
    // with an internal error that the next try does not meet.
    for (int attempt = 1;; ++attempt) {
        if (::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT, nullptr,
                             dir.empty() ? nullptr : dir.c_str(), &start, &process))
            break;
        const DWORD error = ::GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 5)
            throw std::runtime_error("CreateProcess failed: system error " +
                                     std::to_string(error));
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
    Handle thread{process.hThread}, child{process.hProcess};
    inRead.close();
    outWrite.close();
    errWrite.close();
    ToolRun run;
    std::thread errors(drain, errRead.h, std::ref(run.err));
    std::thread feed([&] {
        DWORD n = 0;
        for (std::size_t done = 0; done < input.size(); done += n)
            if (!::WriteFile(inWrite.h, input.data() + done, DWORD(input.size() - done), &n,
                             nullptr) ||
                n == 0)
                break;
        inWrite.close();
    });
    drain(outRead.h, run.out);
    errors.join();
    feed.join();
    ::WaitForSingleObject(child.h, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(child.h, &code);
    run.exitCode = int(code);
    return run;
}

#endif
