// RANDOM: the worked values of the generator, the unseeded state and the
// seed taken from the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ScriptedConsole.h"
#include "toolkit/random.h"

using namespace numerika;

// Pins the generator to known numbers and checks the draws built on it. RANDSEED sets a
// RandomState from a text, RANDNEXT steps that state and returns a whole number below
// 1,000,000,000, and the other draws turn such numbers into their own range. A sequence follows
// from its seed alone, so tests seed again to replay it.
TEST(Random, WorkedValuesOfTheSeedAbc) {
    ScriptedConsole con;
    RandomState state;
    std::string seed = "abc";
    RANDSEED(con, state, seed);
    EXPECT_EQ(seed, "abc");
    EXPECT_EQ(RANDNEXT(state), 193413534);
    EXPECT_EQ(RANDNEXT(state), 566648324);
    EXPECT_EQ(RANDNEXT(state), 430267353);

    // Seeding again restarts the sequence, so these draws come from the raw values above. RANDINT
    // takes the remainder: 193413534 mod 25 is 9, and 1 + 9 gives the first 10.
    RANDSEED(con, state, seed);
    std::vector<int> draws;
    for (int k = 0; k < 10; ++k) draws.push_back(RANDINT(state, 1, 25));
    EXPECT_EQ(draws, (std::vector<int>{10, 25, 4, 22, 9, 14, 19, 2, 1, 6}));
}

TEST(Random, SameSeedSameSequenceAndValuesInRange) {
    ScriptedConsole con;
    RandomState a, b;
    std::string seed = "12-22-202610:00:00 36000";
    RANDSEED(con, a, seed);
    RANDSEED(con, b, seed);
    for (int k = 0; k < 5000; ++k) {
        const auto v = RANDNEXT(a);
        ASSERT_EQ(v, RANDNEXT(b));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1'000'000'000);
    }
    for (int k = 0; k < 200; ++k) EXPECT_EQ(RANDINT(a, 5, 5), 5);
}

TEST(Random, UnseededStateDrawsZeros) {
    RandomState state;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(RANDNEXT(state), 0);
    EXPECT_EQ(RANDINT(state, 1, 25), 1);
    float u = 1;
    RANDUNIF(state, u);
    EXPECT_EQ(u, 0.0f);
    float r = 0;
    RANDREAL(state, 3.0f, 7.0f, r);
    EXPECT_EQ(r, 3.0f);
    RANDEXP(state, 2.0f, r);  // a zero uniform draw must not give infinity
    EXPECT_TRUE(std::isfinite(r));
    RANDNORM(state, 0.0f, 1.0f, r);
    EXPECT_TRUE(std::isfinite(r));
}

TEST(Random, EmptySeedIsReplacedByTheClockText) {
    ScriptedConsole con;
    con.setclock(ClockReading{2026, 3, 7, 9, 5, 4, 32704.25});
    RandomState state, again;
    std::string seed;
    RANDSEED(con, state, seed);
    // Month, day and year run straight into the time, then come a blank and the seconds since
    // midnight. The text is handed back to the caller, so the same sequence can be started again
    // from it.
    EXPECT_EQ(seed, "03-07-202609:05:04 32704.25");
    RANDSEED(con, again, seed);
    EXPECT_EQ(RANDNEXT(state), RANDNEXT(again));
}

TEST(Random, ClockSecondsAreWrittenAsASinglePrecisionNumber) {
    // The number has a leading blank, no zero before the point and at most seven digits, so
    // 3600.0549 becomes 3600.055.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, " 0"},
        {36000.0, " 36000"},
        {0.5, " .5"},
        {86399.99, " 86399.99"},
        {3600.0549, " 3600.055"},
    };
    for (const auto& c : cases) {
        // The date takes 10 characters and the time 8, so the seconds start at offset 18.
        const std::string s = clockseed(ClockReading{2026, 12, 22, 10, 0, 0, c.seconds});
        EXPECT_EQ(s.substr(18), c.text) << c.seconds;
    }
}

TEST(Random, RealDrawsFollowTheRawValues) {
    ScriptedConsole con;
    RandomState state;
    std::string seed = "abc";
    RANDSEED(con, state, seed);
    float u = 0;
    RANDUNIF(state, u);
    EXPECT_FLOAT_EQ(u, 0.193413534f);
    float r = 0;
    // This uses the second raw value: 10 + 0.566648324 x (20 - 10) = 15.66648.
    RANDREAL(state, 10.0f, 20.0f, r);
    EXPECT_FLOAT_EQ(r, 15.66648324f);
    RANDEXP(state, 2.0f, r);
    EXPECT_FLOAT_EQ(r, static_cast<float>(-2.0 * std::log(static_cast<double>(0.430267353f))));
    for (int k = 0; k < 1000; ++k) {
        RANDNORM(state, 5.0f, 0.5f, r);
        ASSERT_TRUE(std::isfinite(r));
        // The bound of 5 is ten standard deviations of 0.5, wide enough for a sound normal draw.
        ASSERT_LT(std::fabs(r - 5.0f), 5.0f);
    }
}
