/*
 * Checks JSON grammar while moving a cursor over the text, and hands out views of the raw bytes
 * instead of built values. Peek and Room bring in more text when the cursor nears the end of what
 * is at hand, so a byte may be read only after one of them has shown that it is there. Bringing
 * more renews only the end pointer, so the source must keep earlier bytes where they are, for the
 * cursor and the views alike. Failures go through Fail, and the callers hand its false upward.
 */
#include "tools/schiffli/formats/json_cursor.h"

#include "schiffli/platform/utf8.h"

#include <vector>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Checks nothing: the four characters must be known to be hexadecimal digits. Each one shifts the
// value by four bits, so "00e9" gives 0xE9, which is 233.
unsigned hexAt(const char* p) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 4 | unsigned(hexValue(p[i]));
    return v;
}

bool isHighSurrogate(unsigned v) {
    return v >= 0xD800 && v <= 0xDBFF;
}
bool isLowSurrogate(unsigned v) {
    return v >= 0xDC00 && v <= 0xDFFF;
}

} // namespace

bool JsonCursor::Fail(const std::string& what) {
    // Only the first failure is kept, with the offset where it arose; a later one cannot cover it.
    if (m_error.empty()) {
        m_errorOffset = Offset();
        m_error = "not valid JSON at byte " + std::to_string(m_errorOffset) + ": " + what;
    }
    return false;
}

bool JsonCursor::Expect(char c) {
    // Peek's -1 for the end of the text equals no unsigned char. Without the cast, a byte 0xFF in
    // a signed char would equal it.
    if (Peek() != static_cast<unsigned char>(c))
        return Fail(std::string("expected '") + c + "'");
    ++m_p;
    return true;
}

bool JsonCursor::ExpectEither(char a, char b, char& found) {
    const int c = Peek();
    if (c != static_cast<unsigned char>(a) && c != static_cast<unsigned char>(b))
        return Fail(std::string("expected '") + a + "' or '" + b + "'");
    found = char(c);
    ++m_p;
    return true;
}

void JsonCursor::skipDigits() {
    while (digitHere())
        ++m_p;
}

bool JsonCursor::hex4(unsigned& value) {
    // Room has to come first, as it makes the four bytes readable. The cursor stays put unless all
    // four are digits, so an error points at the first of them.
    if (!Room(4) || hexValue(m_p[0]) < 0 || hexValue(m_p[1]) < 0 || hexValue(m_p[2]) < 0 ||
        hexValue(m_p[3]) < 0)
        return Fail("expected four hexadecimal digits");
    value = hexAt(m_p);
    m_p += 4;
    return true;
}

// After the backslash.
bool JsonCursor::escape() {
    if (!Room(1))
        return Fail("the string does not end");
    if (*m_p != 'u') {
        if (std::string_view("\"\\/bfnrt").find(*m_p) == std::string_view::npos)
            return Fail("an unknown escape in a string");
        ++m_p;
        return true;
    }
    ++m_p;
    unsigned unit = 0;
    if (!hex4(unit))
        return false;
    // A high surrogate is half a character and must be followed at once by an escaped low one; a
    // low one that comes first has no partner. Unescape relies on this pairing and does not test
    // it again.
    if (isLowSurrogate(unit))
        return Fail("a lone low surrogate in a string");
    if (!isHighSurrogate(unit))
        return true;
    if (!Room(2) || m_p[0] != '\\' || m_p[1] != 'u')
        return Fail("a high surrogate without its low one in a string");
    m_p += 2;
    if (!hex4(unit))
        return false;
    return isLowSurrogate(unit) || Fail("a high surrogate without its low one in a string");
}

bool JsonCursor::String(std::string_view& raw, bool& escaped) {
    if (Peek() != '"')
        return Fail("expected a string");
    const char* start = ++m_p;
    escaped = false;
    for (;;) {
        // Runs over plain ASCII quickly; a quote, a backslash, a control character or a byte from
        // 0x80 up stops it for the cases below.
        while (m_p < m_end && static_cast<unsigned char>(*m_p) >= 0x20 && *m_p != '"' &&
               *m_p != '\\' && static_cast<unsigned char>(*m_p) < 0x80)
            ++m_p;
        if (m_p == m_end) {
            if (more())
                continue;
            return Fail("the string does not end");
        }
        const auto c = static_cast<unsigned char>(*m_p);
        if (c == '"')
            break;
        if (c == '\\') {
            ++m_p;
            escaped = true;
            if (!escape())
                return false;
        } else if (c < 0x20) {
            return Fail("a control character in a string");
        } else {
            char32_t decoded = 0;
            Room(4); // the longest sequence, where the text holds it
            // Fewer than four bytes may be left at the end of the text, so what Room returned does
            // not matter: the decoder is told how many there are.
            const std::size_t length = DecodeUtf8(m_p, std::size_t(m_end - m_p), decoded);
            if (length == 0)
                return Fail("a string that is not UTF-8");
            m_p += length;
        }
    }
    raw = std::string_view(start, std::size_t(m_p - start));
    ++m_p;
    return true;
}

std::string JsonCursor::Unescape(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // Safe to step ahead without a bounds check only because raw was accepted by String, where
        // a backslash is always followed by a whole escape.
        const char c = raw[++i];
        if (c != 'u') {
            // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the
            // second is the line feed.
            static const std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
            out += to[from.find(c)];
            continue;
        }
        char32_t value = hexAt(raw.data() + i + 1);
        i += 4;
        if (isHighSurrogate(value)) {
            value = 0x10000 + ((value - 0xD800) << 10) + (hexAt(raw.data() + i + 3) - 0xDC00);
            i += 6;
        }
        AppendUtf8(value, out);
    }
    return out;
}

bool JsonCursor::Number(std::string_view& text, bool& integer) {
    Peek();
    const char* start = m_p;
    if (Room(1) && *m_p == '-')
        ++m_p;
    if (!digitHere())
        return Fail("expected a digit");
    // A leading zero stands alone: for "012" the text is "0" and the cursor stops at the 1, which
    // the next check for a comma or a closer refuses.
    if (*m_p == '0')
        ++m_p;
    else
        skipDigits();
    // This tells the way the number is written, not its value: "1.0" and "1e2" both count as not
    // integer.
    integer = true;
    if (Room(1) && *m_p == '.') {
        ++m_p;
        if (!digitHere())
            return Fail("expected a digit after the decimal point");
        skipDigits();
        integer = false;
    }
    if (Room(1) && (*m_p == 'e' || *m_p == 'E')) {
        ++m_p;
        if (Room(1) && (*m_p == '+' || *m_p == '-'))
            ++m_p;
        if (!digitHere())
            return Fail("expected a digit in the exponent");
        skipDigits();
        integer = false;
    }
    text = std::string_view(start, std::size_t(m_p - start));
    return true;
}

bool JsonCursor::literal(std::string_view word) {
    // When the text ends early, the comparison below sees a shorter piece and fails, so Room's
    // result is not needed. What follows the word is left to the next check.
    Room(word.size());
    if (std::string_view(m_p, std::size_t(m_end - m_p)).substr(0, word.size()) != word)
        return Fail("expected a value");
    m_p += word.size();
    return true;
}

bool JsonCursor::Scalar(const char*& kind) {
    std::string_view text;
    bool flag = false;
    // For strings and words, kind is set before the value is checked, so it means something only
    // when the result is true.
    switch (Peek()) {
    case '"':
        kind = "a string";
        return String(text, flag);
    case 't':
        kind = "a boolean";
        return literal("true");
    case 'f':
        kind = "a boolean";
        return literal("false");
    case 'n':
        kind = "null";
        return literal("null");
    default:
        // The end of the text lands here as well, so it is tested before the byte is read.
        if (m_p == m_end || (*m_p != '-' && (*m_p < '0' || *m_p > '9')))
            return Fail("expected a value");
        if (!Number(text, flag))
            return false;
        kind = flag ? "a number" : "a fraction";
        return true;
    }
}

bool JsonCursor::Key(std::string_view& raw, bool& escaped) {
    if (Peek() != '"')
        return Fail("expected a key");
    return String(raw, escaped) && Expect(':');
}

// Iterative, so that no depth of nesting can exhaust the stack; one bit per
// open container tells which closer it wants.
bool JsonCursor::SkipValue() {
    std::vector<bool> inObject;
    std::string_view key;
    bool escaped = false;
    for (;;) {
        const int c = Peek();
        if (c == '{' || c == '[') {
            ++m_p;
            const char closer = c == '{' ? '}' : ']';
            // An empty container is a finished value at once; without this look ahead, the closer
            // of "[]" would be taken for a missing value.
            if (Peek() != static_cast<unsigned char>(closer)) {
                inObject.push_back(c == '{');
                if (c == '{' && !Key(key, escaped))
                    return false;
                continue;
            }
            ++m_p;
        } else {
            const char* kind = nullptr;
            if (!Scalar(kind))
                return false;
        }
        // After a finished value, closes containers until a comma asks for another value or none
        // is open. In {"a":[1,2]} the comma after 1 leaves this loop, and after 2 the ']' and the
        // '}' each take one entry off.
        for (;;) {
            if (inObject.empty())
                return true;
            const char closer = inObject.back() ? '}' : ']';
            char found = 0;
            if (!ExpectEither(',', closer, found))
                return false;
            if (found == ',')
                break;
            inObject.pop_back();
        }
        // After a comma an object needs a key, so {"a":1,} fails here; [1,] fails in Scalar on the
        // next round.
        if (inObject.back() && !Key(key, escaped))
            return false;
    }
}
