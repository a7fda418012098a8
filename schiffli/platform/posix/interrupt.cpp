#include "schiffli/platform/interrupt.h"

#include "schiffli/platform/leftovers.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <semaphore.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Every signal whose default is to end the program without a core but
// SIGKILL, and SIGQUIT, which would leave a core besides the leftovers.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                  SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};

std::atomic<bool> g_armed{false};
// Set once the thread that ends the program waits for a signal.
std::atomic<bool> g_ending{false};
std::atomic<int> g_signal{0};
sem_t g_taken;

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Only what is safe in a handler: with nothing on disk and nothing to say yet,
// the end is the exit itself; after that the thread below takes over.
extern "C" void onSignal(int signal) {
    if (!g_ending.load())
        ::_exit(128 + signal);
    int none = 0;
    if (g_signal.compare_exchange_strong(none, signal))
        ::sem_post(&g_taken);
}

void startEnding() {
    try {
        std::thread([] {
            while (::sem_wait(&g_taken) != 0) {
            }
            EndInterrupted(128 + g_signal.load());
        }).detach();
        g_ending.store(true);
    } catch (const std::system_error&) {
        // No thread to be had: a signal ends the program at once.
    }
}

} // namespace

void EndInOrderWhenInterrupted() {
    TrackLeftovers(GetReadyToEndInOrder);
    ::sem_init(&g_taken, 0, 0);
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : kEndingSignals)
        if (!ignoredAtStart(signal) && ::sigaction(signal, &action, nullptr) == 0)
            g_armed.store(true);
}

void GetReadyToEndInOrder() {
    if (!g_armed.load() || g_ending.load())
        return;
    static std::once_flag once;
    std::call_once(once, startEnding);
}
