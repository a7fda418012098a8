/*
 * Checks paths before they are used, reads a file into memory and turns path names into wide
 * characters or message text. The checks and the read return false with a cause in error, worded
 * to follow a file name, and leave error alone on success. Reading runs the readability check
 * first, so a folder or missing file gets its own message before any length is taken. Nothing is
 * shared between calls.
 */
#include "tools/schiffli/whole_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string systemError(int code) {
    return std::strerror(code);
}

} // namespace

bool CheckReadable(const fs::path& path, std::string& error) {
    std::error_code ec;
    // Must come before open, which succeeds on a folder when read-only. With ec a missing path
    // gives false here instead of throwing, and open then reports it.
    if (fs::is_directory(path, ec)) {
        error = "is a folder, not a file";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        error = errno == ENOENT ? "no such file" : "cannot open: " + systemError(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// The file's length is taken once and read into one buffer of that size, so
// that a read takes the file's size in memory and no more; a read that gives
// fewer bytes is a failure, not the whole file.
bool ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error) {
    if (!CheckReadable(path, error))
        return false;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read: " + ec.message();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) {
        // Drops the partial data; the earlier failures leave bytes as the caller passed it.
        bytes.clear();
        error = "read failed: fewer bytes than the file's length";
        return false;
    }
    return true;
}

// Tests write access on the folder, not on an existing target, since creating or renaming a file
// there changes the folder.
bool CheckWritable(const fs::path& target, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        error = "is a folder, not a file";
        return false;
    }
    // A bare name such as "a.t15" has no parent, so the current folder is tested.
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) {
        error = "cannot write: the folder " + DisplayPath(parent) + " does not exist";
        return false;
    }
    if (::access(parent.c_str(), W_OK) != 0) {
        error = "cannot write: " + systemError(errno);
        return false;
    }
    return true;
}

// Decodes strictly, one wchar_t per code point; on false, wide keeps what was decoded before the
// fault.
bool LibraryPath(const fs::path& path, std::wstring& wide) {
    const std::string& bytes = path.native();
    wide.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        const int extra = lead < 0x80    ? 0
                          : lead >= 0xF0 ? 3
                          : lead >= 0xE0 ? 2
                          : lead >= 0xC2 ? 1
                                         : -1;
        if (extra < 0 || lead > 0xF4 || i + std::size_t(extra) > bytes.size())
            return false;
        // Keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives
        // 0xE9.
        unsigned long c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 0; k < extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i++]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3F);
        }
        static const unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, such as E0 80 80 giving 0 where three bytes need at least 0x800,
        // and surrogates.
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        wide += static_cast<wchar_t>(c);
    }
    return true;
}

std::string DisplayPath(const fs::path& path) {
    return path.string();
}
