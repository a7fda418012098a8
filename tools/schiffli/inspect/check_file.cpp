#include "tools/schiffli/inspect/check_file.h"

#include "tools/schiffli/formats/design_io.h"

void CheckFile(const DesignFormat& format, const std::filesystem::path& path,
               const std::string& bytes, const FindingSink& report) {
    if (format.check)
        return format.check(bytes, report);
    Design design;
    std::string cause;
    // A format that reads from memory reads the bytes at hand: the file is
    // held once, and a failure has its place.
    std::uint64_t offset = 0;
    const bool read = format.read ? ReadDesignAs(format, bytes, design, cause, offset)
                                  : LoadDesignAs(format, path, DesignOptions(), design, cause);
    if (!read)
        report({offset, cause});
}
