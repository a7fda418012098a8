#include "schiffli/core/saurer_file.h"

int CSaurerFile::SaveT15(const wchar_t*, TevXArray<TevStitch>&) { return 0; }
