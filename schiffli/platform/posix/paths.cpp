#include "schiffli/platform/paths.h"

#include "schiffli/platform/posix/native_path.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

std::wstring ExecutablePath() {
    // A path that fills the buffer may have been cut: grow and read again.
    std::string buf(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n <= 0)
            return std::wstring();
        if (std::size_t(n) < buf.size())
            return FromNativePath(buf.substr(0, std::size_t(n)));
        buf.resize(buf.size() * 2);
    }
}

std::wstring CurrentDirectory() {
    char* dir = ::getcwd(nullptr, 0); // as long as it needs to be
    if (!dir)
        return std::wstring();
    const std::wstring out = FromNativePath(dir);
    std::free(dir);
    return out;
}

std::wstring WidePath(const std::filesystem::path& path) {
    return FromNativePath(path.native());
}

bool MakeDirectory(const wchar_t* path) { return ::mkdir(ToNativePath(path).c_str(), 0777) == 0; }
