#include "tools/schiffli/inspect/check_file.h"

#include "tools/schiffli/formats/design_io.h"

#include <algorithm>

std::vector<Finding> CheckFile(const DesignFormat& format, const std::filesystem::path& path,
                               const std::string& bytes) {
    std::vector<Finding> found;
    const FindingSink report = [&found](const Finding& f) { found.push_back(f); };
    if (format.check) {
        format.check(bytes, report);
    } else {
        Design design;
        std::string cause;
        if (!LoadDesignAs(format, path, DesignOptions(), design, cause))
            report({0, cause});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    return found;
}
