#include "tools/schiffli/formats/design_format.h"

std::string FormatList() {
    std::string list;
    for (const DesignFormat& format : DesignFormats())
        list += (list.empty() ? "" : ", ") + std::string(format.extension);
    return list;
}
