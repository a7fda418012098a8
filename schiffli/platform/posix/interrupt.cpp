#include "schiffli/platform/interrupt.h"

#include "schiffli/platform/leftovers.h"

#include <csignal>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace {

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void EndInOrderWhenInterrupted() {
    TrackLeftovers();
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM})
        if (!ignoredAtStart(signal))
            sigaddset(&signals, signal);
    // Blocked here, and so in every thread started later: only the waiting
    // thread below takes them, never a thread in the middle of a save.
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        std::thread([signals] {
            int signal = 0;
            while (::sigwait(&signals, &signal) != 0) {
            }
            EndInterrupted(128 + signal);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the signals end the program as they would.
        ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    }
}
