// RANDOM: the subtractive lagged generator with its shuffle table, seeded
// from a text, and the draws built on it. All table arithmetic is 32-bit.
#include "toolkit/random.h"

#include <cmath>
#include <cstdio>

namespace numerika {

namespace {

constexpr std::int32_t Modulus = 1'000'000'000;
constexpr int TableSize = 97;
constexpr int LagSize = 55;
constexpr int ShuffleSize = 42;

// A single-precision number as the system writes it into running text: a
// leading blank (minus when negative), up to seven significant digits, no
// trailing zeros and no zero before the point of a fraction below 1.
std::string numbertext(float value) {
    const double v = std::fabs(static_cast<double>(value));
    int intdigits = 0;
    for (double t = std::floor(v); t >= 1.0; t /= 10.0) ++intdigits;
    const int decimals = intdigits >= 7 ? 0 : 7 - intdigits;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string digits = buf;
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    if (digits.empty()) digits = "0";
    return (value < 0 ? "-" : " ") + digits;
}

// A uniform draw for a logarithm: a raw 0 is taken as the smallest step,
// so the result stays finite (the unseeded state draws only zeros).
double positiveuniform(RandomState& state) {
    float u = 0;
    RANDUNIF(state, u);
    return u > 0 ? static_cast<double>(u) : 1.0 / Modulus;
}

}  // namespace

std::string clockseed(const ClockReading& clock) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d%02d:%02d:%02d", clock.month, clock.day, clock.year,
                  clock.hour, clock.minute, clock.second);
    return text + numbertext(static_cast<float>(clock.secondsSinceMidnight));
}

void RANDSEED(Console& console, RandomState& state, std::string& seed) {
    if (seed.empty()) seed = clockseed(console.clock());
    std::string w = "HoorPaKrati" + seed + std::string(86, ' ');
    w.resize(TableSize);
    for (int c = 1; c <= TableSize; ++c) {
        const auto code = static_cast<std::int32_t>(static_cast<unsigned char>(w[static_cast<std::size_t>(c - 1)]));
        state.r[static_cast<std::size_t>(c)] = code * 8171717 + c * 997;  // at most 2 083 884 544: no overflow
    }
    int i = TableSize;
    int j = 12;
    for (int n = 0; n < 997; ++n) {
        std::int32_t& ri = state.r[static_cast<std::size_t>(i)];
        ri -= state.r[static_cast<std::size_t>(j)];
        if (ri < 0) ri += Modulus;
        i = i == 1 ? TableSize : i - 1;
        j = j == 1 ? TableSize : j - 1;
    }
    state.i = LagSize;
    state.j = 24;
    state.y = 77;
}

std::int32_t RANDNEXT(RandomState& state) {
    // Unseeded, every item is 0 and so is every draw; the positions are not
    // valid yet, so nothing is stepped.
    if (state.i < 1 || state.i > LagSize || state.j < 1 || state.j > LagSize) return 0;
    std::int32_t t = state.r[static_cast<std::size_t>(state.i)] - state.r[static_cast<std::size_t>(state.j)];
    if (t < 0) t += Modulus;
    state.r[static_cast<std::size_t>(state.i)] = t;
    state.i = state.i == 1 ? LagSize : state.i - 1;
    state.j = state.j == 1 ? LagSize : state.j - 1;
    // MOD takes the sign of the dividend; keep the index inside the table
    // even for the out-of-range values that unsupported seeds can produce.
    int k = state.y % ShuffleSize + LagSize + 1;
    if (k <= LagSize) k += ShuffleSize;
    state.y = state.r[static_cast<std::size_t>(k)];
    state.r[static_cast<std::size_t>(k)] = t;
    return state.y;
}

std::int16_t RANDINT(RandomState& state, int lo, int hi) {
    const std::int32_t raw = RANDNEXT(state);
    const int range = hi - lo + 1;
    if (range == 0) return static_cast<std::int16_t>(lo);  // no whole number to choose from
    return static_cast<std::int16_t>(lo + raw % range);
}

void RANDUNIF(RandomState& state, float& u) {
    u = static_cast<float>(static_cast<double>(RANDNEXT(state)) / Modulus);
}

void RANDREAL(RandomState& state, float a, float b, float& result) {
    const double raw = RANDNEXT(state);
    result = static_cast<float>(static_cast<double>(a) + static_cast<double>(b - a) * raw / Modulus);
}

void RANDEXP(RandomState& state, float mean, float& result) {
    result = static_cast<float>(-static_cast<double>(mean) * std::log(positiveuniform(state)));
}

void RANDNORM(RandomState& state, float mean, float deviation, float& result) {
    const double u1 = positiveuniform(state);
    float u2 = 0;
    RANDUNIF(state, u2);
    result = static_cast<float>(static_cast<double>(mean) + static_cast<double>(deviation) *
                                                                std::sqrt(-2.0 * std::log(u1)) *
                                                                std::cos(6.283185 * static_cast<double>(u2)));
}

}  // namespace numerika
