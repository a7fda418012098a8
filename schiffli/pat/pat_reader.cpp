#include "schiffli/core/saurer_file.h"

int CSaurerFile::ReadPAT(const wchar_t*, TevXArray<TevStitch>&) { return 0; }
