#ifndef SCHIFFLI_TOOLS_JSON_CURSOR_H
#define SCHIFFLI_TOOLS_JSON_CURSOR_H

#include "tools/schiffli/text_source.h"

#include <cstddef>
#include <string>
#include <string_view>

// A position in JSON text that checks the grammar as it moves on, building
// nothing. A function that returns false has set the error, which names the
// byte offset where the text stops being JSON. The text comes in as the
// cursor reaches the end of what is at hand.
class JsonCursor {
public:
    explicit JsonCursor(TextSource& text)
        : m_text(text), m_begin(text.Begin()), m_p(text.Begin()), m_end(text.End()) {}

    // Passes over white space; the next byte, or -1 at the end of the text.
    int Peek() {
        for (;;) {
            while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
                ++m_p;
            if (m_p < m_end)
                return static_cast<unsigned char>(*m_p);
            if (!more())
                return -1;
        }
    }

    // Whether n bytes stand at hand from the cursor, bringing more for them.
    bool Room(std::size_t n) {
        while (std::size_t(m_end - m_p) < n)
            if (!more())
                return false;
        return true;
    }

    // Consumes c after white space.
    bool Expect(char c);
    // One of two bytes after white space, which found tells.
    bool ExpectEither(char a, char b, char& found);

    // A string at the cursor: raw is what stands between its quotes, with
    // its escapes as written; escaped tells whether it has any.
    bool String(std::string_view& raw, bool& escaped);
    // The string a raw one the cursor accepted stands for.
    static std::string Unescape(std::string_view raw);

    // A number at the cursor: text as written, integer when it has neither
    // fraction nor exponent.
    bool Number(std::string_view& text, bool& integer);

    // A value other than an object or an array; kind names it for people
    // ("a string", "a boolean", "null", "a number", "a fraction").
    bool Scalar(const char*& kind);

    // Any value, of any depth.
    bool SkipValue();

    // A key and the colon after it, at the cursor.
    bool Key(std::string_view& raw, bool& escaped);

    bool Fail(const std::string& what);
    const std::string& Error() const { return m_error; }
    // Where the error was found.
    std::size_t ErrorOffset() const { return m_errorOffset; }
    std::size_t Offset() const { return std::size_t(m_p - m_begin); }

    const char* At() const { return m_p; }
    void MoveTo(const char* p) { m_p = p; }
    // The end of what is at hand.
    const char* End() const { return m_end; }
    // The length of the whole text.
    std::size_t Size() const { return m_text.Size(); }

private:
    bool more() {
        if (!m_text.More())
            return false;
        m_end = m_text.End();
        return true;
    }
    bool digitHere() { return Room(1) && *m_p >= '0' && *m_p <= '9'; }
    void skipDigits();

    bool escape();
    bool hex4(unsigned& value);
    bool literal(std::string_view word);

    TextSource& m_text;
    const char* m_begin;
    const char* m_p;
    const char* m_end;
    std::string m_error;
    std::size_t m_errorOffset = 0;
};

#endif
