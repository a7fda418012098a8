#ifndef SCHIFFLI_TOOLS_RENDER_PDF_TEXT_H
#define SCHIFFLI_TOOLS_RENDER_PDF_TEXT_H

#include <string>

// Text in valid UTF-8 in the standard font's WinAnsi bytes, '?' for what
// that encoding cannot hold; whole tells whether nothing was replaced.
std::string WinAnsiBytes(const std::string& text, bool& whole);

// A literal PDF string of any bytes, parentheses included.
void AppendPdfString(std::string& out, const std::string& bytes);

// A text string of valid UTF-8 as a PDF document string: literal when it is
// ASCII, else UTF-16BE with its byte order mark, in hex.
void AppendPdfTextString(std::string& out, const std::string& text);

#endif
