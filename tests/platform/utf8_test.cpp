#include "schiffli/platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, WellFormedTextDecodesAndAnythingElseIsRefused) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        std::u32string text; // when valid
    };
    const Case cases[] = {
        {"ascii", "rose.t15", true, U"rose.t15"},
        {"two bytes", "\xC3\xA4rmel", true, U"\u00E4rmel"},
        {"three bytes", "\xE5\x88\xBA\xE7\xB9\x8D", true, U"\u523A\u7E4D"},
        {"four bytes", "\xF0\x9F\xA7\xB5", true, U"\U0001F9F5"},
        {"highest", "\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
        {"empty", "", true, U""},
        {"stray continuation", "a\x80", false, U""},
        {"cut sequence", "\xE5\x88", false, U""},
        {"cut by a new lead", "\xE5\x88\xC3\xA4", false, U""},
        {"overlong slash", "\xC0\xAF", false, U""},
        {"overlong three", "\xE0\x80\xAF", false, U""},
        {"surrogate", "\xED\xA0\x80", false, U""},
        {"beyond the last plane", "\xF4\x90\x80\x80", false, U""},
        {"lead byte F5", "\xF5\x80\x80\x80", false, U""},
        {"latin-1", "\xE4rmel", false, U""},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        bool valid = true;
        char32_t cp = 0;
        for (std::size_t i = 0; valid && i < c.bytes.size();) {
            const std::size_t n = DecodeUtf8(c.bytes.data() + i, c.bytes.size() - i, cp);
            valid = n != 0;
            decoded += cp;
            i += n;
        }
        ASSERT_EQ(valid, c.valid) << c.name;
        if (!c.valid)
            continue;
        EXPECT_EQ(decoded, c.text) << c.name;
        std::string again;
        for (char32_t d : decoded)
            AppendUtf8(d, again);
        EXPECT_EQ(again, c.bytes) << c.name;
    }
}

TEST(Utf8Test, WhatUtf8CannotHoldIsWrittenAsTheReplacementCharacter) {
    for (char32_t c : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)}) {
        std::string out;
        AppendUtf8(c, out);
        EXPECT_EQ(out, "\xEF\xBF\xBD") << std::hex << unsigned(c);
    }
}

} // namespace
