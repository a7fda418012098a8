#include "tools/schiffli/design_io.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace fs = std::filesystem;

namespace {

std::string lowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    if (!ext.empty())
        ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

std::string unknownFormat(const fs::path& path) {
    const std::string ext = path.extension().string();
    return DisplayPath(path) + ": " +
           (ext.empty() ? std::string("no extension") : "unknown extension " + ext) +
           " (known: " + FormatList() + ")";
}

// The library lets a read fault or a lack of memory pass as an exception; here
// it is the failure of that one file.
template <typename F> bool guarded(F run, std::string& cause) {
    try {
        return run();
    } catch (const std::exception& e) {
        cause = e.what();
        return false;
    }
}

} // namespace

const DesignFormat* FindDesignFormat(const fs::path& path) {
    const std::string ext = lowerExtension(path);
    for (const DesignFormat& format : DesignFormats())
        if (ext == format.extension)
            return &format;
    return nullptr;
}

const DesignFormat* FindDesignFormat(const fs::path& path, std::string& error) {
    const DesignFormat* format = FindDesignFormat(path);
    if (!format)
        error = unknownFormat(path);
    return format;
}

std::string FormatList() {
    std::string list;
    for (const DesignFormat& format : DesignFormats())
        list += (list.empty() ? "" : ", ") + std::string(format.extension);
    return list;
}

bool LoadDesign(const fs::path& path, const DesignOptions& options, Design& design,
                std::string& error) {
    design.reset();
    const DesignFormat* format = FindDesignFormat(path, error);
    if (!format)
        return false;
    std::string cause;
    if (!guarded([&] { return format->load(path, options, design, cause); }, cause)) {
        design.reset();
        error = DisplayPath(path) + ": " + cause;
        return false;
    }
    if (design.length() == 0) {
        error = DisplayPath(path) + ": the design has no stitches";
        return false;
    }
    return true;
}

bool SaveDesign(const fs::path& path, const DesignOptions& options, const Design& design,
                std::string& error) {
    const DesignFormat* format = FindDesignFormat(path, error);
    if (!format)
        return false;
    std::string cause;
    if (!CheckWritable(path, cause) ||
        !guarded([&] { return format->save(path, options, design, cause); }, cause)) {
        error = DisplayPath(path) + ": " + cause;
        return false;
    }
    return true;
}
