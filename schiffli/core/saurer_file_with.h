#ifndef SCHIFFLI_CORE_SAURER_FILE_WITH_H
#define SCHIFFLI_CORE_SAURER_FILE_WITH_H

#include "schiffli/core/saurer_file.h"

// A converter with these settings, as if read from a settings file; no file
// is read or made. A program that makes many reads its settings once.
CSaurerFile SaurerFileWith(const T15Settings& settings);

#endif
