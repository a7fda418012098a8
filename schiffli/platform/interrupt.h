#ifndef SCHIFFLI_PLATFORM_INTERRUPT_H
#define SCHIFFLI_PLATFORM_INTERRUPT_H

#include <functional>

// Ends a program in order when it is interrupted (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM or SIGPIPE; on Windows Ctrl-C,
// Ctrl-Break or its console closing): the leftovers of its live saves are
// removed (leftovers.h), the note in effect is said, and the process exits
// with 128 plus the signal's number, such as 130 for SIGINT. A signal the
// program was started with ignored stays ignored. The thread that ends the
// program in order starts only once there is something to remove or to say
// (GetReadyToEndInOrder); until then a signal ends it at once, with the same
// exit code, and what it had not yet flushed of its output is lost.
void EndInOrderWhenInterrupted();

// Starts that thread, once, after EndInOrderWhenInterrupted: called before
// each leftover is made and each note is set, so that a signal then finds
// them.
void GetReadyToEndInOrder();

// What to say before exiting on a signal, such as a summary of the work done,
// for as long as this lives. The note runs on the signal's thread while the
// others go on; the destructor waits for a note that is running.
class InterruptNote {
public:
    explicit InterruptNote(std::function<void()> say);
    ~InterruptNote();
    InterruptNote(const InterruptNote&) = delete;
    InterruptNote& operator=(const InterruptNote&) = delete;

private:
    std::function<void()> m_previous;
};

// The end itself, from the signal's thread: leftovers, note, exit.
[[noreturn]] void EndInterrupted(int exitCode);

#endif
