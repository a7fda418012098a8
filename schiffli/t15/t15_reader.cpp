#include "schiffli/core/saurer_file.h"

int CSaurerFile::ReadT15(const wchar_t*, TevXArray<TevStitch>&) { return 0; }
