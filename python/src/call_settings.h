#ifndef SCHIFFLI_PYTHON_CALL_SETTINGS_H
#define SCHIFFLI_PYTHON_CALL_SETTINGS_H

#include "tools/schiffli/formats/design_options.h"

#include <pybind11/pybind11.h>

// The T15 settings of one call, given as keyword arguments: each key one of
// the eight settings in any case, each value an integer of 32 bits, checked
// as the command checks --setting, with a SettingWarning for a value that
// does not act as given. A script reads and writes with the same settings,
// so a setting that one call leaves alone is no mistake and gets none. They
// apply, as the command's do, on top of the settings file, read once, on
// the first call that needs it; a file named by
// SCHIFFLI_SETTINGS_FILE that cannot be read is a FileError. Parse with the GIL
// held; the options may be used without it.
class CallSettings {
public:
    explicit CallSettings(const pybind11::dict& settings);

    const DesignOptions& Options() const;

private:
    DesignOptions m_options;
};

// _schiffli.settings(**settings): the eight settings a call would use.
void BindSettings(pybind11::module_& m);

#endif
