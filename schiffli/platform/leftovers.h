#ifndef SCHIFFLI_PLATFORM_LEFTOVERS_H
#define SCHIFFLI_PLATFORM_LEFTOVERS_H

#include <cstdint>
#include <filesystem>

// What a program has on disk only while it works: the temporary file of each
// live save and the folders it makes for a while. A program that stops on a
// signal removes them all first (interrupt.h). Nothing is tracked until the
// program calls TrackLeftovers, so the library's hosts never see any of this.
// beforeEach runs before each leftover is made (and may block), so that the
// program can get ready to remove it.
void TrackLeftovers(void (*beforeEach)() = nullptr);

// Holds off the removal while a leftover is made and added, or renamed into
// place and forgotten, so that no signal finds it between the two steps.
// Does nothing while tracking is off.
class LeftoverLock {
public:
    LeftoverLock();
    ~LeftoverLock();
    LeftoverLock(const LeftoverLock&) = delete;
    LeftoverLock& operator=(const LeftoverLock&) = delete;

    // The id to forget the path by; 0 while tracking is off.
    std::uint64_t Add(const std::filesystem::path& path);
    void Forget(std::uint64_t id);

private:
    struct LeftoverRegistry* m_registry;
};

// Removes every tracked leftover, a folder with all it holds, and keeps any
// other from being made or renamed until the process ends: for the moment
// before a program exits on a signal.
void RemoveLeftoversForExit();

#endif
