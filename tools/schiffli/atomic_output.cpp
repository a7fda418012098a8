#include "tools/schiffli/whole_file.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

mode_t creationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes to a file descriptor through a buffer, so that outputs of any size
// go to disk without being held in memory. The first failure is kept.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    int Error() const { return m_error; }

protected:
    int_type overflow(int_type c) override {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        for (const char* p = pbase(); p < pptr() && m_error == 0;) {
            const ssize_t n = ::write(m_fd, p, std::size_t(pptr() - p));
            if (n > 0)
                p += n;
            else if (n == 0 || errno != EINTR)
                m_error = n == 0 ? EIO : errno;
        }
        setp(m_buffer, m_buffer + sizeof m_buffer);
        return m_error == 0;
    }

    int m_fd;
    int m_error = 0;
    char m_buffer[1 << 16];
};

} // namespace

bool WriteFileAtomically(const fs::path& target,
                         const std::function<bool(std::ostream&, std::string&)>& write,
                         std::string& error) {
    if (!CheckWritable(target, error))
        return false;
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    std::string temp = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    // A replaced file keeps its permissions; a new one gets those of a plain create.
    ::fchmod(fd, exists ? (st.st_mode & 07777) : creationMode());
    DescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    const bool written = write(out, error);
    out.flush();
    int cause = buffer.Error();
    if (written && cause == 0 && ::fsync(fd) != 0)
        cause = errno;
    if (::close(fd) != 0 && cause == 0)
        cause = errno;
    if (written && cause == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        cause = errno;
    if (written && cause == 0)
        return true;
    ::unlink(temp.c_str());
    if (cause != 0)
        error = std::string("cannot write: ") + std::strerror(cause);
    return false;
}
