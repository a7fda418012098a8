#include "bench/run_program.h"

#include "bench/bench_timings.h"

#include <chrono>
#include <climits>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string SiblingProgram(const std::string& name) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        throw std::runtime_error("cannot find the running benchmark");
    std::string path(buf, std::size_t(n));
    return path.substr(0, path.rfind('/') + 1) + name;
}

ProgramRun RunProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (failed || ::wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error("cannot run " + argv[0]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed");
    return {seconds, usage.ru_maxrss};
}

void TimeAgainstFloor(benchmark::State& state, const std::vector<std::string>& program,
                      const std::vector<std::string>& floor) {
    Timings t;
    for (auto _ : state) {
        const double s = RunProgramSeconds(program);
        state.SetIterationTime(s);
        t.Add(s, RunProgramSeconds(floor));
    }
    const double iterations = double(state.iterations());
    state.counters["ms_per_run"] = t.op / iterations * 1e3;
    state.counters["floor_ms_per_run"] = t.floor / iterations * 1e3;
    state.counters["ratio_to_floor"] = t.op / t.floor;
    state.counters["own_ms_per_run"] = t.MedianOwn() * 1e3;
}
