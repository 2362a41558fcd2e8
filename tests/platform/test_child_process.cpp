// runchild: both outputs collected, every way a child can end told apart,
// and a child that writes without end cut off instead of filling memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/ChildProcess.h"

namespace numerika {
namespace {

ChildRun shell(const std::string& script, ChildLimits limits = {}) { return runchild("/bin/sh", {"-c", script}, limits); }

TEST(ChildProcess, BothOutputsAndTheExitStatusComeBack) {
    // More than a pipe holds on each output, so reading one while the child
    // waits on the other would hang.
    const ChildRun run = shell("head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2; echo done; exit 3");
    ASSERT_TRUE(run.started) << run.why;
    EXPECT_EQ(run.exitstatus, 3);
    EXPECT_EQ(run.signal, 0);
    EXPECT_FALSE(run.cleanexit());
    EXPECT_EQ(run.output.size(), 300005u);
    EXPECT_EQ(run.output.substr(300000), "done\n");
    EXPECT_EQ(run.errors.size(), ChildLimits{}.errors);  // kept up to its limit
    EXPECT_EQ(run.ending(), "exit status 3");
}

TEST(ChildProcess, ASignalEndIsToldFromAnExit) {
    struct Case {
        const char* script;
        int signal;
    } cases[] = {{"kill -SEGV $$", SIGSEGV}, {"kill -ABRT $$", SIGABRT}, {"echo partial; kill -KILL $$", SIGKILL}};
    for (const Case& c : cases) {
        const ChildRun run = shell(c.script);
        ASSERT_TRUE(run.started) << c.script;
        EXPECT_EQ(run.signal, c.signal) << c.script;
        EXPECT_FALSE(run.cleanexit()) << c.script;
        EXPECT_EQ(run.ending().rfind("signal " + std::to_string(c.signal) + " (", 0), 0u) << run.ending();
    }
    const ChildRun clean = shell("printf 'a\\0b'");
    EXPECT_TRUE(clean.cleanexit());
    EXPECT_EQ(clean.output, std::string("a\0b", 3));
}

TEST(ChildProcess, AChildThatWritesWithoutEndIsCutOffAtTheLimit) {
    const ChildRun run = shell("exec cat /dev/zero", ChildLimits{1000000, 100});
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.outputcut);
    EXPECT_FALSE(run.cleanexit());
    EXPECT_EQ(run.output.size(), 1000000u);
}

TEST(ChildProcess, AChildThatDoesNotEndInTimeIsKilled) {
    // One that sleeps with its outputs open, one that closes them first (so
    // only the wait for its end can hang), one that leaves a grandchild
    // holding its output, one that complains without end.
    for (const char* script :
         {"exec sleep 30", "exec >&- 2>&-; exec sleep 30", "sleep 30 & echo started", "exec cat /dev/zero >&2"}) {
        const auto start = std::chrono::steady_clock::now();
        const ChildRun run = shell(script, ChildLimits{1000, 100, std::chrono::milliseconds(300)});
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(run.started) << script;
        EXPECT_TRUE(run.timedout) << script;
        EXPECT_FALSE(run.cleanexit()) << script;
        EXPECT_EQ(run.ending(), "no end within 0.3 s") << script;
        EXPECT_LT(took, std::chrono::seconds(5)) << script;
    }
    // A child that ends in time is not touched by the limit.
    const ChildRun quick = shell("sleep 0.1; echo done", ChildLimits{1000, 100, std::chrono::milliseconds(5000)});
    EXPECT_TRUE(quick.cleanexit());
    EXPECT_FALSE(quick.timedout);
    EXPECT_EQ(quick.output, "done\n");
}

TEST(ChildProcess, WhileOneOfAGroupIsAwaitedTheOthersAreRead) {
    // The second child writes more than a pipe holds before it marks its
    // end; the first waits for that mark. Unless the group reads the second
    // while it waits for the first, the first gives up.
    const std::string mark = ::testing::TempDir() + "nk_childgroup_" + std::to_string(::getpid());
    std::remove(mark.c_str());
    ChildGroup group({{"/bin/sh", {"-c", "for i in $(seq 100); do [ -e '" + mark + "' ] && { echo ready; exit 0; };"
                                         " sleep 0.05; done; echo gave up"}},
                      {"/bin/sh", {"-c", "head -c 500000 /dev/zero; : > '" + mark + "'"}}});
    const ChildRun first = group.finish(0);
    EXPECT_EQ(first.output, "ready\n");
    const ChildRun second = group.finish(1);
    EXPECT_TRUE(second.cleanexit());
    EXPECT_EQ(second.output.size(), 500000u);
    std::remove(mark.c_str());
}

TEST(ChildProcess, AProgramThatIsNotThereIsNotStarted) {
    const ChildRun run = runchild("/nonexistent/numlex", {});
    EXPECT_FALSE(run.started);
    EXPECT_NE(run.why.find("No such file"), std::string::npos) << run.why;
}

}  // namespace
}  // namespace numerika
