#include "tools/schiffli/inspect/check_file.h"

#include "tools/schiffli/formats/design_io.h"

void CheckFile(const DesignFormat& format, const std::filesystem::path& path,
               const std::string& bytes, const FindingSink& report) {
    if (format.check)
        return format.check(bytes, report);
    Design design;
    std::string cause;
    if (!LoadDesignAs(format, path, DesignOptions(), design, cause))
        report({0, cause});
}
