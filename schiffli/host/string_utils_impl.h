/*
 * Copies and splits strings for both character widths through shared templates. splitPath finds
 * the borders between drive, directory, name and extension as pointers into the path, and
 * copyRange writes each part out. The parts are adjacent and leave nothing out, so joined again
 * they give the path, unless a buffer was too small.
 */
#ifndef SCHIFFLI_HOST_STRING_UTILS_IMPL_H
#define SCHIFFLI_HOST_STRING_UTILS_IMPL_H

// Inline definitions of StringUtils; included by string_utils.h only.

namespace schiffli_host_detail {

template <typename C> bool isSeparator(C c) {
#if defined(_WIN32)
    return c == C('\\') || c == C('/');
#else
    return c == C('/');
#endif
}

template <typename C> std::size_t length(const C* s) {
    std::size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

// size counts the terminating zero: with size 4, "abcdef" becomes "abc". A null dst or a size of 0
// or less writes nothing, so a caller can skip a part it does not want.
template <typename C> void copyRange(C* dst, int size, const C* from, const C* to) {
    if (!dst || size <= 0)
        return;
    int n = 0;
    for (; from < to && n < size - 1; ++from)
        dst[n++] = *from;
    dst[n] = C(0);
}

template <typename C>
void splitPath(const C* path, C* drive, int driveSize, C* dir, int dirSize, C* name, int nameSize,
               C* ext, int extSize) {
    const C* p = path;
    const C* end = path + length(path);
    const C* driveEnd = p;
#if defined(_WIN32)
    if (end - p >= 2 && p[1] == C(':'))
        driveEnd = p + 2;
#endif
    copyRange(drive, driveSize, p, driveEnd);
    // Without a separator dirEnd stays at driveEnd: the directory is empty and the rest is the
    // name.
    const C* dirEnd = driveEnd;
    for (const C* q = driveEnd; q < end; ++q)
        if (isSeparator(*q))
            dirEnd = q + 1;
    copyRange(dir, dirSize, driveEnd, dirEnd);
    // Searches backwards and no further than dirEnd, so the last dot wins and dots in directories
    // do not count: "/a.b/c.tar.gz" gives "c.tar" and ".gz", while "/a.b/c" has no extension. A
    // name such as ".profile" is all extension.
    const C* dot = end;
    for (const C* q = end; q > dirEnd; --q)
        if (q[-1] == C('.')) {
            dot = q - 1;
            break;
        }
    copyRange(name, nameSize, dirEnd, dot);
    copyRange(ext, extSize, dot, end);
}

} // namespace schiffli_host_detail

inline int StringUtils::copyString(wchar_t* dst, const wchar_t* src, int size) {
    const wchar_t* end = src + schiffli_host_detail::length(src);
    schiffli_host_detail::copyRange(dst, size, src, end);
    // Measured in dst, so this is the length after cutting, not that of src.
    return size > 0 ? int(schiffli_host_detail::length(dst)) : 0;
}

inline int StringUtils::copyString(char* dst, const wchar_t* src, int size) {
    if (!dst || size <= 0)
        return 0;
    int n = 0;
    // wchar_t is signed on some platforms; the unsigned cast turns negative values into large
    // ones, which become '?'.
    for (; src[n] && n < size - 1; ++n)
        dst[n] = static_cast<unsigned long>(src[n]) < 0x80 ? char(src[n]) : '?';
    dst[n] = 0;
    return n;
}

inline void StringUtils::splitPath(const wchar_t* path, wchar_t* drive, int driveSize, wchar_t* dir,
                                   int dirSize, wchar_t* name, int nameSize, wchar_t* ext,
                                   int extSize) {
    schiffli_host_detail::splitPath(path, drive, driveSize, dir, dirSize, name, nameSize, ext,
                                    extSize);
}

inline void StringUtils::splitPath(const char* path, char* drive, int driveSize, char* dir,
                                   int dirSize, char* name, int nameSize, char* ext,
                                   int extSize) {
    schiffli_host_detail::splitPath(path, drive, driveSize, dir, dirSize, name, nameSize, ext,
                                    extSize);
}

#endif
