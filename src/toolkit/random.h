// RANDOM: a seedable subtractive lagged generator modulo 1 000 000 000 with
// a shuffle table. Each program owns one RandomState; before seeding every
// item is 0 and every raw draw returns 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Console.h"

namespace numerika {

struct RandomState {
    // r[1..55] the lag table, r[56..97] the shuffle table; r[0] is unused so
    // the indices read as in the algorithm.
    std::array<std::int32_t, 98> r{};
    std::int32_t i = 0;  // current lag-table positions, 1..55
    std::int32_t j = 0;
    std::int32_t y = 0;  // last value returned; picks the next shuffle entry
};

// The seed text formed from the clock: "MM-DD-YYYY", "HH:MM:SS" and the
// seconds since midnight as a number with a leading blank, joined.
std::string clockseed(const ClockReading& clock);

// Seeds state from seed; an empty seed is first replaced, in the caller's
// variable, by clockseed(console.clock()).
void RANDSEED(Console& console, RandomState& state, std::string& seed);
// The next raw value, normally 0..999 999 999.
std::int32_t RANDNEXT(RandomState& state);
// lo + (raw MOD (hi - lo + 1)), in lo..hi.
std::int16_t RANDINT(RandomState& state, int lo, int hi);
// u <- raw / 1 000 000 000.
void RANDUNIF(RandomState& state, float& u);
// result <- a + (b - a) x raw / 1 000 000 000.
void RANDREAL(RandomState& state, float a, float b, float& result);
// Exponential with the given mean.
void RANDEXP(RandomState& state, float mean, float& result);
// Normal with the given mean and deviation.
void RANDNORM(RandomState& state, float mean, float deviation, float& result);

}  // namespace numerika
