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

std::filesystem::path LongSystemPath(const std::filesystem::path& path) {
    return path;
}

bool ListFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries,
                std::error_code& cause) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, cause)) {
        const bool regular = entry.is_regular_file(ec);
        entries.push_back({entry.path().filename(), regular, entry.is_symlink(ec) || ec});
    }
    return !cause;
}

bool MakeDirectory(const wchar_t* path) { return ::mkdir(ToNativePath(path).c_str(), 0777) == 0; }
