#include "tools/schiffli/formats/design_format.h"

#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

std::string UnknownFormatCause(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return "is a folder, not a file";
    if (!path.empty() && !path.has_filename())
        return "names a folder, not a file";
    if (const NeedleFormat* needles = FindNeedleFormat(path))
        return std::string("holds ") + needles->holds + ", not a design (designs: " + FormatList() +
               ")";
    const std::string ext = path.extension().u8string();
    return (ext.empty() ? std::string("no extension") : "unknown extension " + ext) +
           " (known: " + FormatList() + ")";
}

std::string LowerExtension(const fs::path& path) {
    std::string ext = path.extension().u8string();
    if (!ext.empty())
        ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

const DesignFormat* FindDesignFormat(const fs::path& path) {
    const std::string ext = LowerExtension(path);
    for (const DesignFormat& format : DesignFormats())
        if (ext == format.extension)
            return &format;
    return nullptr;
}

const DesignFormat* FindDesignFormat(const fs::path& path, std::string& error) {
    const DesignFormat* format = FindDesignFormat(path);
    if (!format)
        error = DisplayPath(path) + ": " + UnknownFormatCause(path);
    return format;
}

std::string FormatList() {
    std::string list;
    for (const DesignFormat& format : DesignFormats())
        list += (list.empty() ? "" : ", ") + std::string(format.extension);
    return list;
}
