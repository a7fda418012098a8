#ifndef SCHIFFLI_TOOLS_PRINTABLE_H
#define SCHIFFLI_TOOLS_PRINTABLE_H

#include <cstddef>
#include <string>
#include <string_view>

// Text taken from a file or a file name, made safe for a one-line message on
// a terminal: control characters (C0, DEL, C1) and bytes that are not
// well-formed UTF-8 become escapes (\n, \r, \t, \xNN for a byte, \uNNNN for
// a C1 character); everything else is kept as it is.
std::string Printable(std::string_view text);

// The same, of at most `most` characters of the text; a longer text ends in
// "..." after them.
std::string PrintableCut(std::string_view text, std::size_t most);

// How long a value from a file may be when quoted in a message.
constexpr std::size_t kQuotedMost = 40;

// PrintableCut(text, kQuotedMost) in double quotes.
std::string Quoted(std::string_view text);

#endif
