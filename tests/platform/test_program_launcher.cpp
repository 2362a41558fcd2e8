// Finding a sibling program and passing the hand-over envelope through an
// inherited anonymous file.
#include <gtest/gtest.h>

#include <cstdlib>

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
