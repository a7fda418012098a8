#include "schiffli/platform/leftovers.h"

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

// Saves hold `steps` shared, so that the creates and renames of many threads
// run side by side (a rename over a file can wait for the disk); the removal
// takes it alone, after every step under way, before any other. `paths` has
// a lock of its own for the moment a save adds or forgets its entry.
struct LeftoverRegistry {
    std::shared_mutex steps;
    std::mutex mutex;
    std::map<std::uint64_t, std::filesystem::path> paths;
    std::uint64_t next = 1;
};

namespace {

// Never freed: a signal may come while the process runs its exit.
std::atomic<LeftoverRegistry*> g_registry{nullptr};
std::atomic<void (*)()> g_beforeEach{nullptr};

} // namespace

void TrackLeftovers(void (*beforeEach)()) {
    static LeftoverRegistry* const registry = new LeftoverRegistry;
    g_beforeEach.store(beforeEach);
    g_registry.store(registry);
}

LeftoverLock::LeftoverLock() : m_registry(g_registry.load()) {
    if (!m_registry)
        return;
    if (void (*const beforeEach)() = g_beforeEach.load())
        beforeEach();
    m_registry->steps.lock_shared();
}

LeftoverLock::~LeftoverLock() {
    if (m_registry)
        m_registry->steps.unlock_shared();
}

std::uint64_t LeftoverLock::Add(const std::filesystem::path& path) {
    if (!m_registry)
        return 0;
    const std::lock_guard<std::mutex> entries(m_registry->mutex);
    const std::uint64_t id = m_registry->next++;
    m_registry->paths.emplace(id, path);
    return id;
}

void LeftoverLock::Forget(std::uint64_t id) {
    if (!m_registry || !id)
        return;
    const std::lock_guard<std::mutex> entries(m_registry->mutex);
    m_registry->paths.erase(id);
}

void RemoveLeftoversForExit() {
    LeftoverRegistry* const registry = g_registry.load();
    if (!registry)
        return;
    registry->steps.lock(); // for good: the process ends holding it
    const std::lock_guard<std::mutex> entries(registry->mutex);
    for (const auto& [id, path] : registry->paths) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
}
