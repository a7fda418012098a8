#include "schiffli/platform/leftovers.h"

#include <atomic>
#include <map>
#include <mutex>

struct LeftoverRegistry {
    std::mutex mutex;
    std::map<std::uint64_t, std::filesystem::path> paths;
    std::uint64_t next = 1;
};

namespace {

// Never freed: a signal may come while the process runs its exit.
std::atomic<LeftoverRegistry*> g_registry{nullptr};

} // namespace

void TrackLeftovers() {
    static LeftoverRegistry* const registry = new LeftoverRegistry;
    g_registry.store(registry);
}

LeftoverLock::LeftoverLock() : m_registry(g_registry.load()) {
    if (m_registry)
        m_registry->mutex.lock();
}

LeftoverLock::~LeftoverLock() {
    if (m_registry)
        m_registry->mutex.unlock();
}

std::uint64_t LeftoverLock::Add(const std::filesystem::path& path) {
    if (!m_registry)
        return 0;
    const std::uint64_t id = m_registry->next++;
    m_registry->paths.emplace(id, path);
    return id;
}

void LeftoverLock::Forget(std::uint64_t id) {
    if (m_registry && id)
        m_registry->paths.erase(id);
}

void RemoveLeftoversForExit() {
    LeftoverRegistry* const registry = g_registry.load();
    if (!registry)
        return;
    registry->mutex.lock(); // for good: the process ends holding it
    for (const auto& [id, path] : registry->paths) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
}
