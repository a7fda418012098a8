#ifndef SCHIFFLI_TOOLS_RENDER_CAPTION_H
#define SCHIFFLI_TOOLS_RENDER_CAPTION_H

#include "tools/schiffli/model/needle_figures.h"

#include <string>

// Cairo refuses text that is not UTF-8 and then stops drawing altogether,
// and a file name may be anything: invalid bytes become '?'.
std::string ValidUtf8(const std::string& text);

// "rose.t15: 1234 stitches, 2 stops, 120.5 x 80.0 mm", stops and holes only
// when there are any; the title may be empty.
std::string Caption(const std::string& title, const NeedleFigures& figures);

#endif
