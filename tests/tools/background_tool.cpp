#if !defined(_WIN32) // POSIX signals and limits
#include "tests/tools/background_tool.h"

#include "tests/tools/run_tool.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void redirect(int fd, const std::string& name) {
    const int to = name.empty() ? ::open("/dev/null", O_WRONLY)
                                : ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(to, fd);
    ::close(to);
}

} // namespace

pid_t StartInBackground(const std::vector<std::string>& args, const BackgroundStart& start) {
    std::string program = ToolPath();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The suite ignores SIGPIPE; the tool starts as from a shell.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE})
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!start.dir.empty() && ::chdir(start.dir.c_str()) != 0)
        ::_exit(127);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, 0);
    redirect(1, start.out);
    redirect(2, start.err);
    if (start.addressSpace) {
        const rlimit limit{rlim_t(start.addressSpace), rlim_t(start.addressSpace)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ::alarm(start.seconds);
    std::vector<std::string> copies(args);
    std::vector<char*> argv{program.data()};
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

int WaitForTool(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

#endif
