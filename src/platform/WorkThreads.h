// Work handed to threads of their own, joined when the list ends. Where the
// system gives no thread (a limit on processes or on memory), the work runs
// at once on the calling thread instead: a refused thread costs time, never
// the program.
#pragma once

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace numerika {

class WorkThreads {
public:
    WorkThreads() = default;
    WorkThreads(const WorkThreads&) = delete;
    WorkThreads& operator=(const WorkThreads&) = delete;
    ~WorkThreads() { join(); }

    template <class Work>
    void run(Work work) {
        try {
            threads_.emplace_back(work);  // a copy: work stays whole for the fallback
        } catch (const std::system_error&) {
            work();
        }
    }
    // Waits for every thread started so far.
    void join() { threads_.clear(); }

private:
    std::vector<std::jthread> threads_;
};

}  // namespace numerika
