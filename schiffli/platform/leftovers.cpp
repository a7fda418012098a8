#include "schiffli/platform/leftovers.h"

#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>

// Saves hold `steps` shared, so that the creates and renames of many threads
// run side by side (a rename over a file can wait for the disk); the removal
// takes it alone, after every step under way, before any other. The paths
// are kept in shards with a lock each, for the moment a save adds or forgets
// its entry: a thread adds to a shard of its own, so that threads saving at
// once seldom wait for each other there, and an id tells its shard.
struct LeftoverRegistry {
    static constexpr std::uint64_t kShards = 64;
    struct alignas(64) Shard {
        std::mutex mutex;
        std::map<std::uint64_t, std::filesystem::path> paths;
        std::uint64_t next = 1;
    };

    std::shared_mutex steps;
    Shard shards[kShards];
};

namespace {

// Never freed: a signal may come while the process runs its exit.
std::atomic<LeftoverRegistry*> g_registry{nullptr};
std::atomic<void (*)()> g_beforeEach{nullptr};

LeftoverRegistry::Shard& threadShard(LeftoverRegistry& registry, std::uint64_t& index) {
    static std::atomic<std::uint64_t> threads{0};
    thread_local const std::uint64_t mine = threads++ % LeftoverRegistry::kShards;
    index = mine;
    return registry.shards[mine];
}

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
    std::uint64_t index = 0;
    LeftoverRegistry::Shard& shard = threadShard(*m_registry, index);
    const std::lock_guard<std::mutex> entries(shard.mutex);
    const std::uint64_t id = shard.next++ * LeftoverRegistry::kShards + index;
    shard.paths.emplace(id, path);
    return id;
}

void LeftoverLock::Forget(std::uint64_t id) {
    if (!m_registry || !id)
        return;
    LeftoverRegistry::Shard& shard = m_registry->shards[id % LeftoverRegistry::kShards];
    const std::lock_guard<std::mutex> entries(shard.mutex);
    shard.paths.erase(id);
}

void RemoveLeftoversForExit() {
    LeftoverRegistry* const registry = g_registry.load();
    if (!registry)
        return;
    registry->steps.lock(); // for good: the process ends holding it
    for (LeftoverRegistry::Shard& shard : registry->shards) {
        const std::lock_guard<std::mutex> entries(shard.mutex);
        for (const auto& [id, path] : shard.paths) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }
}
