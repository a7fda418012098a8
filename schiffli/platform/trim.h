#ifndef SCHIFFLI_PLATFORM_TRIM_H
#define SCHIFFLI_PLATFORM_TRIM_H

#include <cctype>
#include <cstddef>
#include <string_view>

// The text without the white space around it.
inline std::string_view Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

#endif
