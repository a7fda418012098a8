#include "tools/schiffli/formats/commit_while.h"

#include "tools/schiffli/threads.h"

#include <exception>
#include <system_error>
#include <thread>

bool CommitWhile(const std::function<bool()>& commit, const std::function<void()>& meanwhile) {
    bool committed = false;
    std::exception_ptr commitThrew, meanwhileThrew;
    const auto run = [&] {
        try {
            committed = commit();
        } catch (...) {
            commitThrew = std::current_exception();
        }
    };
    std::thread writer;
    try {
        if (kThreadsRun)
            writer = std::thread(run);
        else
            run();
    } catch (const std::system_error&) {
        run();
    }
    try {
        meanwhile();
    } catch (...) {
        meanwhileThrew = std::current_exception();
    }
    if (writer.joinable())
        writer.join();
    if (commitThrew)
        std::rethrow_exception(commitThrew);
    if (meanwhileThrew)
        std::rethrow_exception(meanwhileThrew);
    return committed;
}
