#include "bench/durable_write_floor.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

bool WriteDurably(const std::string& target, const std::vector<char>& bytes) {
    const std::string temp = target + ".floor";
    const int fd = ::open(temp.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                    ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok && ::rename(temp.c_str(), target.c_str()) == 0;
}

void SyncFolderOf(const std::string& target) {
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::fsync(dir) != 0)
        throw std::runtime_error("floor folder sync failed");
    ::close(dir);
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
            for (std::size_t i; (i = next++) < targets.size();)
                if (!WriteDurably(targets[i], content))
                    failed = true;
        });
    for (std::thread& t : workers)
        t.join();
    if (failed)
        throw std::runtime_error("floor write failed");
    if (!targets.empty())
        SyncFolderOf(targets.front());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
