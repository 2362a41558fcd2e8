// runchild: both outputs collected, every way a child can end told apart,
// and a child that writes without end cut off instead of filling memory.
#include <gtest/gtest.h>

#include <unistd.h>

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
