#include "schiffli/platform/interrupt.h"

#include "schiffli/platform/leftovers.h"

#include <windows.h>

namespace {

// The system runs this on a thread of its own.
BOOL WINAPI onConsoleEvent(DWORD event) {
    EndInterrupted(event == CTRL_C_EVENT ? 130 : 143);
}

} // namespace

void EndInOrderWhenInterrupted() {
    TrackLeftovers();
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

// The system starts the thread of onConsoleEvent itself, when the event comes.
void GetReadyToEndInOrder() {}
