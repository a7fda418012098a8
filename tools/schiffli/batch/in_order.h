#ifndef SCHIFFLI_TOOLS_IN_ORDER_H
#define SCHIFFLI_TOOLS_IN_ORDER_H

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <thread>
#include <vector>

// Does work(i) for i from 0 to n - 1 on every core and hands each result to
// take in the order of i, as soon as it and all before it are done.
template <typename Result>
void RunInOrder(std::size_t n, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&)>& take) {
    std::vector<std::promise<Result>> promises(n);
    std::vector<std::future<Result>> results;
    results.reserve(n);
    for (auto& p : promises)
        results.push_back(p.get_future());
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i; (i = next++) < n;) {
            try {
                promises[i].set_value(work(i));
            } catch (...) {
                promises[i].set_exception(std::current_exception());
            }
        }
    };
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < std::min(cores, n); ++t)
        workers.emplace_back(worker);
    // A result that fails is taken last of all: every worker ends first.
    std::exception_ptr failed;
    for (std::size_t i = 0; i < n && !failed; ++i) {
        try {
            Result r = results[i].get();
            take(i, r);
        } catch (...) {
            failed = std::current_exception();
            next = n;
        }
    }
    for (std::thread& t : workers)
        t.join();
    if (failed)
        std::rethrow_exception(failed);
}

#endif
