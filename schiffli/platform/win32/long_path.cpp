#include "schiffli/platform/win32/long_path.h"

#include <cwchar>
#include <windows.h>

namespace {

// Folders are held to MAX_PATH less room for an 8.3 file name.
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

bool startsWith(const std::wstring& s, const wchar_t* prefix) {
    return s.compare(0, std::wcslen(prefix), prefix) == 0;
}

} // namespace

std::wstring FullPathName(const wchar_t* path) {
    const DWORD need = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (need == 0)
        return std::wstring();
    std::wstring full(need, L'\0');
    const DWORD n = ::GetFullPathNameW(path, need, full.data(), nullptr);
    if (n == 0 || n >= need)
        return std::wstring();
    full.resize(n);
    return full;
}

std::wstring LongPath(const wchar_t* path) {
    const std::wstring given(path);
    if (given.size() < kClassicLimit || startsWith(given, L"\\\\?\\") ||
        startsWith(given, L"\\\\.\\"))
        return given;
    const std::wstring full = FullPathName(path);
    if (full.empty())
        return given;
    if (startsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}
