#ifndef SCHIFFLI_TOOLS_RENDER_PICTURE_NUMBER_H
#define SCHIFFLI_TOOLS_RENDER_PICTURE_NUMBER_H

#include <string>

// Appends v to a hundredth, without trailing zeros, as vector pictures write
// their coordinates: the same value always gives the same text.
void AppendHundredths(std::string& text, double v);

#endif
