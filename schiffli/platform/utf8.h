#ifndef SCHIFFLI_PLATFORM_UTF8_H
#define SCHIFFLI_PLATFORM_UTF8_H

#include <cstddef>
#include <string>

// The code point that starts at p, with left bytes from p on: its length in
// bytes, or 0 when the bytes there are not well-formed UTF-8 (a stray or cut
// sequence, an overlong form, a surrogate, a value beyond U+10FFFF).
std::size_t DecodeUtf8(const char* p, std::size_t left, char32_t& c);

// Appends c in UTF-8; surrogates and values beyond U+10FFFF become U+FFFD.
void AppendUtf8(char32_t c, std::string& out);

#endif
