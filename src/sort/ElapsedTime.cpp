// Whole-second clock readings and the "##.##" minutes field.
#include "sort/ElapsedTime.h"

#include <cmath>
#include <cstdio>

namespace numerika {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Days from 1970-01-01 of a civil date; a day past the month's end simply
// counts on into the next month, so a clock that rolls only the day field
// still gives the right difference.
std::int64_t daynumber(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::int64_t dayof(const ClockReading& clock) {
    const bool dated = clock.month >= 1 && clock.month <= 12 && clock.day >= 1;
    return dated ? daynumber(clock.year, clock.month, clock.day) : 0;
}

}  // namespace

std::int64_t wholeseconds(const ClockReading& clock) {
    // The nearest whole second, a half going to the even one.
    const auto seconds = static_cast<std::int64_t>(std::nearbyint(clock.secondsSinceMidnight));
    return dayof(clock) * SecondsPerDay + seconds;
}

double clockseconds(const ClockReading& clock) {
    return static_cast<double>(dayof(clock) * SecondsPerDay) + clock.secondsSinceMidnight;
}

std::int64_t elapsedseconds(std::int64_t t0, std::int64_t t1) {
    std::int64_t d = t1 - t0;
    if (d < 0 && d > -SecondsPerDay) d += SecondsPerDay;
    return d < 0 ? 0 : d;
}

std::string minutesfield(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Hundredths of a minute, rounded: seconds x 100 / 60 never ends in an
    // exact half, so rounding up from .5 is the only rule needed.
    const std::int64_t hundredths = (seconds * 10 + 3) / 6;
    const std::int64_t whole = hundredths / 100;
    const int fraction = static_cast<int>(hundredths % 100);
    char text[40];
    if (whole < 100)
        std::snprintf(text, sizeof text, "%2d.%02d", static_cast<int>(whole), fraction);
    else
        std::snprintf(text, sizeof text, "%%%lld.%02d", static_cast<long long>(whole), fraction);
    return text;
}

std::string elapsedline(std::int64_t seconds) {
    return "Elapsed time for all sorts performed: " + minutesfield(seconds) + " minutes.";
}

}  // namespace numerika
