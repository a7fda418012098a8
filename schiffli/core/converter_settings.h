#ifndef SCHIFFLI_CORE_CONVERTER_SETTINGS_H
#define SCHIFFLI_CORE_CONVERTER_SETTINGS_H

#include "schiffli/core/saurer_file.h"

// The T15 settings a converter writes and reads with, for the codecs'
// readers taken one record at a time.
T15Settings T15SettingsOf(const CSaurerFile& converter);

#endif
