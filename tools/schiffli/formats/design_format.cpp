#include "tools/schiffli/formats/design_format.h"

std::string FormatList() {
    std::string list;
    for (const DesignFormat& format : DesignFormats())
        list += (list.empty() ? "" : ", ") + std::string(format.extension);
    return list;
}

std::string LongStitchSplitters() {
    std::vector<const char*> names;
    for (const DesignFormat& format : DesignFormats())
        if (format.splitsLongStitches)
            names.push_back(format.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

std::string LongStitchRefusal(const char* formatName) {
    return std::string(formatName) + " output cannot split a long stitch (" +
           LongStitchSplitters() + " can)";
}
