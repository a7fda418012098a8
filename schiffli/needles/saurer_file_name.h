#ifndef SCHIFFLI_NEEDLES_SAURER_FILE_NAME_H
#define SCHIFFLI_NEEDLES_SAURER_FILE_NAME_H

#include "schiffli/export.h"

#include <string>

// The path with its extension replaced by ext (".PSR" when ext is null; a
// missing dot is added). Empty when the name cannot be formed: a part of
// the path, or the result, does not fit in 260 characters with its
// terminating zero.
SCHIFFLI_API std::wstring makeSaurerFileName(const wchar_t* path, const wchar_t* ext);

#endif
