#ifndef SCHIFFLI_TESTS_SUPPORT_FILE_SIZE_LIMIT_H
#define SCHIFFLI_TESTS_SUPPORT_FILE_SIZE_LIMIT_H

// POSIX only. While it lives, writes past the limit fail with EFBIG, as
// writes to a full disk fail: a real failure, without root.
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_handler = std::signal(SIGXFSZ, SIG_IGN); // EFBIG instead of the signal
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int);
};

#endif
