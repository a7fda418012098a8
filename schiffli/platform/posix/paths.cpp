#include "schiffli/platform/paths.h"

#include "schiffli/platform/posix/native_path.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

std::wstring ExecutablePath() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return std::wstring();
    return FromNativePath(std::string(buf, std::size_t(n)));
}

std::wstring CurrentDirectory() {
    char buf[PATH_MAX];
    if (!::getcwd(buf, sizeof buf))
        return std::wstring();
    return FromNativePath(buf);
}

bool MakeDirectory(const wchar_t* path) { return ::mkdir(ToNativePath(path).c_str(), 0777) == 0; }
