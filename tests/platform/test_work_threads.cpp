// WorkThreads: every piece of work runs once, on a thread of its own or,
// where the system refuses a thread, on the caller's.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/WorkThreads.h"

namespace numerika {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define NUMERIKA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMERIKA_SANITIZED 1
#endif
#endif

TEST(WorkThreads, AThreadTheSystemRefusesRunsTheWorkHere) {
#ifdef NUMERIKA_SANITIZED
    GTEST_SKIP() << "the address sanitizer's shadow memory cannot live under an address-space limit";
#else
    // In a child whose address space has no room for a thread's stack, the
    // work still runs, and on the calling thread. (First in this file: a
    // thread that has ended leaves its stack for the next one to take, and
    // that needs no new room.)
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1 << 20);
        const rlimit limit{room, room};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        const std::thread::id here = std::this_thread::get_id();
        bool ranhere = false;
        {
            WorkThreads threads;
            threads.run([&ranhere, here] { ranhere = std::this_thread::get_id() == here; });
        }
        _exit(ranhere ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST(WorkThreads, EveryPieceRunsOnceAndJoinWaitsForIt) {
    std::atomic<int> done{0};
    WorkThreads threads;
    for (int i = 0; i < 8; ++i) threads.run([&done] { done += 1; });
    threads.join();
    EXPECT_EQ(done.load(), 8);
}

}  // namespace
}  // namespace numerika
