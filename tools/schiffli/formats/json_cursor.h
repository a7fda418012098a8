#ifndef SCHIFFLI_TOOLS_JSON_CURSOR_H
#define SCHIFFLI_TOOLS_JSON_CURSOR_H

#include <cstddef>
#include <string>
#include <string_view>

// A position in JSON text that checks the grammar as it moves on, building
// nothing. A function that returns false has set the error, which names the
// byte offset where the text stops being JSON.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text)
        : m_begin(text.data()), m_p(text.data()), m_end(text.data() + text.size()) {}

    // Passes over white space; the next byte, or -1 at the end of the text.
    int Peek() {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
        return m_p < m_end ? static_cast<unsigned char>(*m_p) : -1;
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
    const char* End() const { return m_end; }

private:
    bool escape();
    bool hex4(unsigned& value);
    bool literal(std::string_view word);

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    std::string m_error;
    std::size_t m_errorOffset = 0;
};

#endif
