/*
 * Holds the one note to say before an exit on a signal and carries out that exit; each
 * InterruptNote keeps the note it replaced and puts it back, so they must end in reverse order of
 * creation.
 */
#include "schiffli/platform/interrupt.h"

#include "schiffli/platform/leftovers.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>

namespace {

std::mutex& noteMutex() {
    static std::mutex* const mutex = new std::mutex; // outlives the exit
    return *mutex;
}

std::function<void()>& currentNote() {
    static auto* const note = new std::function<void()>;
    return *note;
}

} // namespace

InterruptNote::InterruptNote(std::function<void()> say) {
    GetReadyToEndInOrder();
    std::lock_guard<std::mutex> lock(noteMutex());
    m_previous = std::move(currentNote());
    currentNote() = std::move(say);
}

InterruptNote::~InterruptNote() {
    std::lock_guard<std::mutex> lock(noteMutex());
    currentNote() = std::move(m_previous);
}

void EndInterrupted(int exitCode) {
    RemoveLeftoversForExit();
    noteMutex().lock(); // for good, as the leftovers' lock
    if (currentNote())
        currentNote()();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Runs no static destructors or atexit handlers, which could clash with threads still at work;
    // hence the flushes by hand.
    std::_Exit(exitCode);
}
