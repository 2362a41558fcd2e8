// Finding a sibling program and passing the hand-over envelope through an
// inherited anonymous file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/TempDir.h"
#include "platform/ProgramLocation.h"
#include "platform/terminal/ProgramLauncher.h"

using namespace numerika;

TEST(ProgramLauncher, SiblingsAreFoundBesideTheRunningProgram) {
    const std::string dir = programdirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(siblingpath("nummain"), dir + "nummain");
    EXPECT_EQ(siblingpath("C:\\NUMERIKA\\nummain"), dir + "nummain");
    EXPECT_EQ(siblingpath("nummain.exe"), dir + "nummain");  // no such file: the suffix goes
    EXPECT_EQ(siblingpath("/opt/numerika/nummain"), "/opt/numerika/nummain");
    EXPECT_EQ(siblingpath("./nummain"), "./nummain");  // a path given with a directory stays
}

TEST(ProgramLauncher, OnlyOurOwnProgramsMayBeStarted) {
    const test::TempDir temp("launch");
    const std::string dir = temp.path().string();
    std::filesystem::create_directories(dir + "/nummain.d");
    auto make = [&](const std::string& name, std::filesystem::perms perms) {
        std::ofstream(dir + "/" + name) << "#!/bin/sh\n";
        std::filesystem::permissions(dir + "/" + name, perms);
    };
    using P = std::filesystem::perms;
    make("numprint", P::owner_all);
    make("sh", P::owner_all);
    make("numsort", P::owner_read | P::owner_write);
    std::filesystem::create_symlink(dir + "/nummain.d", dir + "/nummain");
    EXPECT_EQ(programproblem(dir + "/numprint"), "");
    EXPECT_EQ(programproblem(dir + "/sh"), "it is not one of the Numerika programs");
    EXPECT_EQ(programproblem(dir + "/numerika"), "No such file or directory");
    EXPECT_EQ(programproblem(dir + "/nummain"), "it is not an ordinary file");
    EXPECT_EQ(programproblem(dir + "/numsort"), "it is not executable");  // no execute bit, even for root
    EXPECT_EQ(programproblem(siblingpath("numsort")), "");  // the real one beside the tests
}

TEST(ProgramLauncher, PostedEnvelopeIsTakenOnceAndLeavesNothingBehind) {
    const std::vector<std::uint8_t> envelope = {1, 2, 3, 250, 0, 7};
    {
        PostedHandover posted(envelope);
        ASSERT_TRUE(posted.posted());
        ASSERT_NE(std::getenv(HandoverVariable), nullptr);
        const auto taken = takehandover();
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(*taken, envelope);
        EXPECT_EQ(std::getenv(HandoverVariable), nullptr);
        EXPECT_FALSE(takehandover().has_value());
    }
    // A variable that names some other descriptor (here the terminal or a
    // pipe on fd 0) is ignored and that descriptor is left open.
    setenv(HandoverVariable, "0:1:2", 1);
    EXPECT_FALSE(takehandover().has_value());
    EXPECT_EQ(std::getenv(HandoverVariable), nullptr);
    setenv(HandoverVariable, "garbage", 1);
    EXPECT_FALSE(takehandover().has_value());
}
