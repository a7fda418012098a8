#include "schiffli/core/saurer_file.h"

int CSaurerFile::SavePAT(const wchar_t*, TevXArray<TevStitch>&) { return 0; }
