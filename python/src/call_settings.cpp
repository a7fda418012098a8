#include "python/src/call_settings.h"

#include "python/src/failure.h"
#include "schiffli/t15/t15_setting_table.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/machine_formats.h"
#include "tools/schiffli/formats/setting_override.h"
#include "tools/schiffli/formats/settings_location.h"
#include "tools/schiffli/platform_files.h"

#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// An integer as its decimal digits, anything else as its repr, which then
// fails the check the command makes.
std::string valueText(py::handle value) {
    PyObject* index = PyNumber_Index(value.ptr());
    if (!index) {
        PyErr_Clear();
        return py::repr(value);
    }
    return py::str(py::reinterpret_steal<py::object>(index));
}

// In the order of the settings file.
std::vector<std::pair<std::string, int>> settingsOf(const T15Settings& settings) {
    std::vector<std::pair<std::string, int>> values;
    for (const T15SettingRow& row : kT15SettingRows)
        values.emplace_back(SettingKeyText(row.key), T15SettingOf(settings, row));
    return values;
}

// Raised from the caller of the package's function that takes the settings.
void warn(const std::string& text) {
    const py::object category = py::module_::import("schiffli._errors").attr("SettingWarning");
    if (PyErr_WarnEx(category.ptr(), text.c_str(), 2) != 0)
        throw py::error_already_set();
}

} // namespace

CallSettings::CallSettings(const py::dict& settings) {
    // The file SCHIFFLI_SETTINGS_FILE names fails as the command fails it.
    const SettingsLocation& location = ProcessSettingsLocation();
    std::string error;
    if (location.given && !CheckReadable(location.file, error))
        ThrowPathFailure(location.file, error);
    for (const auto& [key, value] : settings) {
        const std::string name = py::str(key);
        const std::string text = valueText(value);
        SettingOverride setting;
        std::string cause;
        if (!ParseSettingOverride(name, text, setting, cause))
            ThrowUsageFailure(name + "=" + text + ": " + cause);
        const std::string effect = SettingEffectWarning(setting, T15Use{true, true});
        if (!effect.empty())
            warn(name + "=" + text + ": " + effect);
        m_options.settings.push_back(setting);
    }
}

const DesignOptions& CallSettings::Options() const {
    return m_options;
}

void BindSettings(py::module_& m) {
    m.def(
        "settings",
        [](const py::kwargs& settings) {
            CallSettings call(settings);
            std::vector<std::pair<std::string, int>> values;
            {
                py::gil_scoped_release unlocked;
                values = settingsOf(T15SettingsOf(call.Options()));
            }
            py::dict byKey;
            for (const auto& [key, value] : values)
                byKey[py::str(key)] = value;
            return byKey;
        },
        "The eight T15 settings, by key, that a call with these settings uses.");
}
