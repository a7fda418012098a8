#include "schiffli/platform/paths.h"

#include "schiffli/platform/win32/handle_io.h"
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

std::filesystem::path LongSystemPath(const std::filesystem::path& path) {
    return LongPath(path.c_str());
}

bool ListFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries,
                std::error_code& cause) {
    const std::wstring pattern = LongPath((folder / L"*").c_str());
    WIN32_FIND_DATAW found;
    const HANDLE h = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                        FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) {
        cause = LastSystemError();
        return false;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                          found.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
        // A link's own attributes say whether it leads to a folder.
        const bool regular =
            !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            (!link || ::GetFileAttributesW(LongPath((folder / name).c_str()).c_str()) !=
                          INVALID_FILE_ATTRIBUTES);
        entries.push_back({name, regular, link});
    } while (::FindNextFileW(h, &found));
    const DWORD end = ::GetLastError();
    ::FindClose(h);
    if (end != ERROR_NO_MORE_FILES) {
        cause = Win32Cause(end);
        return false;
    }
    return true;
}

bool MakeDirectory(const wchar_t* path) {
    return ::CreateDirectoryW(LongPath(path).c_str(), nullptr) != 0;
}
