#include "schiffli/platform/interrupt.h"

#include "schiffli/platform/leftovers.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <mutex>
#include <pthread.h>
#include <semaphore.h>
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

extern "C" void* waitToEnd(void*) {
    while (::sem_wait(&g_taken) != 0) {
    }
    EndInterrupted(128 + g_signal.load());
}

// The thread only removes files: a small stack keeps the address space of a
// command under a memory limit what its own work takes.
constexpr std::size_t kEndingStack = 256 * 1024;

void startEnding() {
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return;
    pthread_t thread;
    const bool started = ::pthread_attr_setstacksize(&attributes, kEndingStack) == 0 &&
                         ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                         ::pthread_create(&thread, &attributes, waitToEnd, nullptr) == 0;
    ::pthread_attr_destroy(&attributes);
    // Without a thread a signal ends the program at once.
    if (started)
        g_ending.store(true);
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
