#include "schiffli/platform/paths.h"

#include "schiffli/platform/win32/long_path.h"

#include <cstdlib>
#include <direct.h>
#include <windows.h>

std::wstring ExecutablePath() {
    // A buffer that the path fills completely may have cut it: grow and retry.
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), DWORD(buf.size()));
        if (n == 0)
            return std::wstring();
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        if (buf.size() >= 32768)
            return std::wstring();
        buf.resize(buf.size() * 2);
    }
}

std::wstring CurrentDirectory() {
    wchar_t* dir = ::_wgetcwd(nullptr, 0);
    if (!dir)
        return std::wstring();
    std::wstring out(dir);
    std::free(dir);
    return out;
}

std::wstring WidePath(const std::filesystem::path& path) {
    return path.native();
}

bool MakeDirectory(const wchar_t* path) {
    return ::CreateDirectoryW(LongPath(path).c_str(), nullptr) != 0;
}
