#include "bench/bench_files.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0)
            throw std::runtime_error("floor write failed");
        p += w;
        n -= std::size_t(w);
    }
}

// The files of a full run take hundreds of megabytes; none outlives it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& parent) {
        std::string pattern = parent + "/schiffli-bench-XXXXXX";
        if (!::mkdtemp(&pattern[0]))
            throw std::runtime_error("no scratch folder");
        m_path = pattern;
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // The batch cases fill folders of their own inside it.
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

std::string BenchDir() {
    static const ScratchDir dir("/tmp");
    return dir.Path();
}

std::string MemoryBenchDir() {
    static const ScratchDir dir("/dev/shm");
    return dir.Path();
}

std::string BenchPath(const char* ext, int n) {
    return BenchDir() + "/design-" + std::to_string(n) + "." + ext;
}

std::wstring WidePath(const std::string& path) { return std::wstring(path.begin(), path.end()); }

double WriteFloorSeconds(const std::string& target, std::size_t bytes) {
    static std::vector<char> buffer;
    buffer.resize(bytes, '\xC0');
    const std::string temp = target + ".floor";
    const auto start = Clock::now();
    const int fd = ::open(temp.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    if (fd < 0)
        throw std::runtime_error("floor open failed");
    WriteAll(fd, buffer.data(), bytes);
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), target.c_str());
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0)
        throw std::runtime_error("floor folder open failed");
    ::fsync(dir);
    ::close(dir);
    return SecondsSince(start);
}

FileBytes ReadFileBytes(const std::string& path, std::size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0)
        throw std::runtime_error("floor open failed");
    size = std::size_t(st.st_size);
    FileBytes data(LargeBlockAllocator<char>().allocate(size), FreeFileBytes{size});
    std::size_t got = 0;
    while (got < size) {
        const ssize_t r = ::read(fd, data.get() + got, size - got);
        if (r <= 0)
            break;
        got += std::size_t(r);
    }
    ::close(fd);
    if (got != size)
        throw std::runtime_error("floor read failed");
    return data;
}

double ReadFloorSeconds(const std::string& path) {
    const auto start = Clock::now();
    std::size_t size = 0;
    const FileBytes bytes = ReadFileBytes(path, size);
    return SecondsSince(start);
}

std::size_t FileSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? std::size_t(st.st_size) : 0;
}
