#include "tools/schiffli/formats/design_io.h"

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/whole_file.h"

#include <exception>

namespace fs = std::filesystem;

namespace {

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

bool LoadDesign(const fs::path& path, const DesignOptions& options, Design& design,
                std::string& error) {
    design.reset();
    std::error_code ec;
    if (!fs::exists(path, ec) && !fs::is_symlink(path, ec)) {
        error = DisplayPath(path) + ": no such file";
        return false;
    }
    const DesignFormat* format = FindDesignFormat(path, error);
    if (!format)
        return false;
    std::string cause;
    if (LoadDesignAs(*format, path, options, design, cause))
        return true;
    error = DisplayPath(path) + ": " + cause;
    return false;
}

bool LoadDesignAs(const DesignFormat& format, const fs::path& path, const DesignOptions& options,
                  Design& design, std::string& cause) {
    design.reset();
    if (!guarded([&] { return format.load(path, options, design, cause); }, cause)) {
        design.reset();
        return false;
    }
    if (design.length() == 0) {
        cause = "the design has no stitches";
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
