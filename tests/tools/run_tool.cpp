#if !defined(_WIN32)
#include "tests/tools/run_tool.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        if (::pipe(fd) != 0)
            throw std::runtime_error("pipe failed");
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int i) {
        if (fd[i] >= 0)
            ::close(fd[i]);
        fd[i] = -1;
    }
};

[[noreturn]] void execTool(std::string program, const std::vector<std::string>& args,
                           const std::filesystem::path& dir, const ToolStart& start, Pipe& in,
                           Pipe& out, Pipe& err) {
    ::dup2(in.fd[0], 0);
    ::dup2(out.fd[1], 1);
    ::dup2(err.fd[1], 2);
    for (Pipe* p : {&in, &out, &err}) {
        p->closeEnd(0);
        p->closeEnd(1);
    }
    if (!dir.empty() && ::chdir(dir.c_str()) != 0)
        ::_exit(127);
    if (start.umask >= 0)
        ::umask(mode_t(start.umask));
    if (start.unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(127);
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// Feeds stdin and drains stdout and stderr together, so that neither side
// blocks on a full pipe.
void exchange(const std::string& input, Pipe& in, Pipe& out, Pipe& err, ToolRun& run) {
    std::size_t written = 0;
    if (input.empty())
        in.closeEnd(1);
    char buffer[65536];
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        pollfd fds[3] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}, {in.fd[1], POLLOUT, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll failed");
        }
        if (fds[2].revents && in.fd[1] >= 0) {
            const ssize_t n = ::write(in.fd[1], input.data() + written, input.size() - written);
            written += n > 0 ? std::size_t(n) : 0;
            if (n <= 0 || written == input.size())
                in.closeEnd(1);
        }
        Pipe* sources[2] = {&out, &err};
        std::string* sinks[2] = {&run.out, &run.err};
        for (int i = 0; i < 2; ++i) {
            if (!fds[i].revents)
                continue;
            const ssize_t n = ::read(sources[i]->fd[0], buffer, sizeof buffer);
            if (n > 0)
                sinks[i]->append(buffer, std::size_t(n));
            else
                sources[i]->closeEnd(0);
        }
    }
}

} // namespace

std::string ToolPath() {
    const char* copy = std::getenv("SCHIFFLI_TOOL_PATH");
    return copy && *copy ? copy : SCHIFFLI_TOOL_PATH;
}

ToolRun RunTool(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                const std::string& input, const ToolStart& start) {
    // A tool that exits before reading all of its input must not kill us.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string program = ToolPath();
    Pipe in, out, err;
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0)
        execTool(program, args, workDir, start, in, out, err);
    in.closeEnd(0);
    out.closeEnd(1);
    err.closeEnd(1);
    ToolRun run;
    exchange(input, in, out, err, run);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

#endif
