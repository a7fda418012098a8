#include "tools/schiffli/machine_formats.h"

namespace {

std::string FormatName(const std::filesystem::path& path) {
    const DesignFormat* format = FindDesignFormat(path);
    return format ? format->name : "machine";
}

} // namespace

CSaurerFile MakeConverter(const DesignOptions& options) {
    CSaurerFile converter;
    for (const SettingOverride& setting : options.settings)
        converter.SetSetting(setting.key.c_str(), setting.value);
    return converter;
}

bool LoadMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       Design& design, std::string& error) {
    if (!CheckReadable(path, error))
        return false;
    CSaurerFile converter = MakeConverter(options);
    if (converter.Read(path.wstring().c_str(), design))
        return true;
    error = "no stitches could be read: the file is empty or not a " + FormatName(path) + " file";
    return false;
}

bool SaveMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       const Design& design, std::string& error) {
    CSaurerFile converter = MakeConverter(options);
    // Save takes the list by reference but leaves it as it is.
    if (converter.Save(path.wstring().c_str(), const_cast<Design&>(design)))
        return true;
    error = "cannot write the file";
    return false;
}
