// The long random-key test: tens of thousands of keys and mouse events
// over every screen of nummain and numprint (and the rebuilds of numsort in
// between), with a fixed seed and the virtual clock, on the sample words
// and on a workspace at the 32767-record cap. Nothing may end fatally or
// throw, and every file must be consistent afterwards, the indexes equal to
// a reference sort after a rebuild.
//
// NUMERIKA_LOAD_EVENTS and NUMERIKA_LOAD_CAP_EVENTS raise the budgets for a
// long run; NUMERIKA_LOAD_SEED picks another walk.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string_view>
#include <thread>

#include "FileConsistency.h"
#include "GuardedConsole.h"
#include "LoadWorkspace.h"
#include "ProgramChain.h"
#include "RandomDriver.h"
#include "records/WordRecord.h"
#include "records/IndexRebuild.h"

using namespace numerika;
using namespace numerika::load;

namespace {

constexpr std::size_t ArrayMemory = ArrayMemoryBound;  // what the terminal console offers
constexpr int StallSeconds = 30;

// A program that spins without taking input would hang the test: past
// StallSeconds without a request for input, the last events are printed and
// the test process ends.
class Watchdog {
public:
    explicit Watchdog(const RandomDriver& driver) : thread_([this, &driver] { watch(driver); }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch(const RandomDriver& driver) {
        long seen = -1;
        int still = 0;
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const long now = driver.steps();
            still = now == seen ? still + 1 : 0;
            seen = now;
            if (still >= StallSeconds * 10) {
                std::fprintf(stderr, "no request for input for %d s after %ld events: a program spins. Last events:\n%s",
                             StallSeconds, driver.sent(), driver.recent().c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }
    std::atomic<bool> done_{false};
    std::thread thread_;
};

long fromenv(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return fallback;
    const long n = std::strtol(v, nullptr, 10);
    return n > 0 ? n : fallback;
}

struct LoadRun {
    ChainReport chain;
    std::map<std::string, long> screens;
    long events = 0, idle = 0;
    bool runaway = false;
    double seconds = 0;
};

LoadRun drive(const LoadWorkspace& ws, std::uint64_t seed, long budget) {
    GuardedConsole console(true);
    console.setarraymemory(ArrayMemory);
    RandomDriver driver(seed, budget);
    driver.attach(console);
    ProgramChain chain(console, driver, ws.settings(), ws.devices());
    const auto t0 = std::chrono::steady_clock::now();
    {
        Watchdog watchdog(driver);
        chain.run();
    }
    LoadRun r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.chain = chain.report();
    r.screens = driver.screens();
    r.events = driver.sent();
    r.idle = driver.idlepolls();
    r.runaway = driver.runaway();
    return r;
}

void summarise(const char* name, const LoadRun& r, const FileReport& before, const FileReport& after) {
    std::cout << name << ": " << r.events << " events (" << r.idle << " idle polls) in " << r.seconds << " s; "
              << "nummain " << r.chain.nummain << ", numprint " << r.chain.numprint << ", numsort "
              << r.chain.numsort << " starts, " << r.chain.exits << " exits, " << r.chain.checks
              << " file checks\n  records " << before.records[0] << "+" << before.records[1] << " -> "
              << after.records[0] << "+" << after.records[1] << ", marked " << after.deleted << ", comment lines "
              << before.commentlines << " -> " << after.commentlines << " (" << after.commentsinuse
              << " in use), language edited across files " << after.otherlanguage << ", special indexes "
              << after.specialindexes << "\n  screens:";
    for (const auto& [screen, n] : r.screens) std::cout << " " << screen << " " << n << ";";
    std::cout << "\n";
}

// The files after the run, and the indexes after a rebuild of both groups.
void expectconsistent(const Settings& settings, FileReport& after) {
    after = checkfiles(settings);
    for (const std::string& p : after.problems) ADD_FAILURE() << p;
    for (const IndexGroup g : {IndexGroup::HebrewGreek, IndexGroup::Enochian}) {
        const GroupResult rebuilt = rebuildgroup(settings, g, [] { return ArrayMemory; });
        ASSERT_EQ(rebuilt.status, RebuildStatus::Ok) << rebuilt.message;
        for (const std::string& p : compareindexes(settings, g)) ADD_FAILURE() << p;
    }
}

// The screens of nummain and numprint that wait for input, by the names
// the driver gives them.
constexpr std::array<std::string_view, 35> EveryScreen{
    "main menu",          "exit question",       "search menu",       "search word prompt",
    "search value prompt", "record bar",         "edit bar",          "edit word",
    "edit meaning",       "edit location",       "edit comment",      "edit language bar",
    "delete prompt",      "analyse language bar", "analyse word",     "save bar",
    "analyse meaning",    "analyse location",    "analyse comment",   "maintenance menu",
    "print key menu",     "print format",        "print limits",      "print title",
    "print device",       "print file name",     "print confirm",     "listing",
    "special data file menu", "special field menu", "special terms",  "keep index bar",
    "special index name", "special index picker", "more bar"};

void expectreached(const LoadRun& r, std::span<const std::string_view> screens) {
    for (const std::string_view s : screens) {
        const auto it = r.screens.find(std::string(s));
        EXPECT_TRUE(it != r.screens.end() && it->second > 0) << "never reached: " << s;
    }
}

}  // namespace

TEST(RandomKeys, EveryScreenOfTheProgramsLeavesTheFilesConsistent) {
    LoadWorkspace ws("sample");
    ws.fillsample();
    const FileReport before = checkfiles(ws.settings());
    ASSERT_TRUE(before.problems.empty()) << before.problems.front();

    const LoadRun r = drive(ws, static_cast<std::uint64_t>(fromenv("NUMERIKA_LOAD_SEED", 1)),
                        fromenv("NUMERIKA_LOAD_EVENTS", 20'000));
    for (const std::string& p : r.chain.problems) ADD_FAILURE() << p;
    EXPECT_FALSE(r.runaway) << "a program kept polling without end";
    EXPECT_GE(r.events, fromenv("NUMERIKA_LOAD_EVENTS", 20'000));

    FileReport after;
    expectconsistent(ws.settings(), after);
    summarise("sample workspace", r, before, after);

    EXPECT_GT(r.chain.numprint, 0);
    EXPECT_GT(r.chain.numsort, 0);
    EXPECT_GT(r.chain.exits, 0);
    expectreached(r, EveryScreen);
    // The run changed the data base, not only looked at it.
    EXPECT_GT(after.records[0] + after.records[1], before.records[0] + before.records[1]);
    EXPECT_GT(after.commentlines, before.commentlines);
}

TEST(RandomKeys, AtTheRecordCapEveryScreenWorksAndNoRecordIsAddedPastIt) {
    LoadWorkspace ws("cap");
    ws.fillcap();
    const FileReport before = checkfiles(ws.settings());
    ASSERT_TRUE(before.problems.empty()) << before.problems.front();
    ASSERT_EQ(before.records[0], MaxWordRecords);
    ASSERT_EQ(before.records[1], MaxWordRecords);

    const LoadRun r = drive(ws, static_cast<std::uint64_t>(fromenv("NUMERIKA_LOAD_SEED", 1)) + 1,
                        fromenv("NUMERIKA_LOAD_CAP_EVENTS", 10'000));
    for (const std::string& p : r.chain.problems) ADD_FAILURE() << p;
    EXPECT_FALSE(r.runaway) << "a program kept polling without end";

    FileReport after;
    expectconsistent(ws.settings(), after);  // more than 32767 records is one of its problems
    summarise("workspace at the cap", r, before, after);
    expectreached(r, EveryScreen);
    const std::string_view refused[] = {"data file full message"};
    expectreached(r, refused);
    EXPECT_GT(r.chain.numprint, 0);
}
