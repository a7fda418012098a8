#include "bench/durable_write_floor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

// As many files as a batch worker commits together.
constexpr std::size_t kGroupFiles = 128;

int OpenFolderOf(const std::string& target) {
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
}

// Temporary files written, all of them put on disk by one syncfs, renamed
// over their targets, the folder synced.
bool WriteGroup(const std::string* targets, std::size_t count, const std::vector<char>& bytes) {
    const int folder = OpenFolderOf(targets[0]);
    bool ok = folder >= 0;
    for (std::size_t i = 0; ok && i < count; ++i) {
        const int fd = ::open((targets[i] + ".floor").c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && (count == 1 ? ::fsync(folder) : ::syncfs(folder)) == 0;
    for (std::size_t i = 0; ok && i < count; ++i)
        ok = ::rename((targets[i] + ".floor").c_str(), targets[i].c_str()) == 0;
    ok = ok && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    return ok;
}

} // namespace

double DurableWriteFloorSeconds(const std::vector<std::string>& targets, std::size_t bytes,
                                unsigned threads) {
    const std::vector<char> content(bytes, '\xC0');
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next.fetch_add(kGroupFiles)) < targets.size();)
                if (!WriteGroup(&targets[i], std::min(kGroupFiles, targets.size() - i), content))
                    failed = true;
        });
    for (std::thread& t : workers)
        t.join();
    if (failed)
        throw std::runtime_error("floor write failed");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
