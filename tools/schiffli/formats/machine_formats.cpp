#include "tools/schiffli/formats/machine_formats.h"

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/whole_file.h"

namespace {

std::string formatName(const std::filesystem::path& path) {
    const DesignFormat* format = FindDesignFormat(path);
    return format ? format->name : "machine";
}

bool libraryPath(const std::filesystem::path& path, std::wstring& wide, std::string& error) {
    if (LibraryPath(path, wide))
        return true;
    error = "the file name is not valid UTF-8";
    return false;
}

} // namespace

CSaurerFile MakeConverter(const DesignOptions& options) {
    CSaurerFile converter = options.prototype ? CSaurerFile(*options.prototype) : CSaurerFile();
    for (const SettingOverride& setting : options.settings)
        converter.SetSetting(setting.key.c_str(), setting.value);
    return converter;
}

bool LoadMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       Design& design, std::string& error) {
    std::wstring wide;
    if (!CheckReadable(path, error) || !libraryPath(path, wide, error))
        return false;
    if (MakeConverter(options).Read(wide.c_str(), design))
        return true;
    error = "no stitches could be read: the file is empty or not a " + formatName(path) + " file";
    return false;
}

bool SaveMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       const Design& design, std::string& error) {
    std::wstring wide;
    if (!libraryPath(path, wide, error))
        return false;
    // Save takes the list by reference but leaves it as it is.
    if (MakeConverter(options).Save(wide.c_str(), const_cast<Design&>(design)))
        return true;
    error = "cannot write the file";
    return false;
}
