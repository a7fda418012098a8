#ifndef SCHIFFLI_TOOLS_RENDER_PDF_TEXT_OUTLINE_H
#define SCHIFFLI_TOOLS_RENDER_PDF_TEXT_OUTLINE_H

#include <string>

// Appends the glyph outlines of text (valid UTF-8) in the sans-serif font as
// PDF path operators, starting at x on the baseline y, y down; false, with
// nothing appended, where the build has no fonts to take them from.
bool AppendTextOutline(std::string& ops, double x, double y, double size, const std::string& text);

#endif
