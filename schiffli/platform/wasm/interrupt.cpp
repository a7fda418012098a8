#include "schiffli/platform/interrupt.h"

// A page is never interrupted by a signal: closing it ends everything it
// held in memory, files included.

void EndInOrderWhenInterrupted() {}

void GetReadyToEndInOrder() {}
