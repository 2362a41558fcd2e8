// The rebuild's clock readings and its elapsed-time line: whole seconds that
// stay right across midnight, shown in minutes through the "##.##" field.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Console.h"

namespace numerika {

// A clock reading as whole seconds counted from a fixed day, so that the
// difference of two readings is the time that passed even when midnight
// (or a month's end) lies between them.
std::int64_t wholeseconds(const ClockReading& clock);
// The same count with the fraction of the second kept.
double clockseconds(const ClockReading& clock);

// Seconds from t0 to t1 (both from wholeseconds). A reading whose date did
// not advance across midnight still counts forward: a negative difference
// within one day has the day added.
std::int64_t elapsedseconds(std::int64_t t0, std::int64_t t1);

// The minutes seconds / 60 through the template "##.##": rounded to two
// decimals and right-aligned in five places (90 -> " 1.50"); 100 minutes or
// more do not fit and are written in full after "%" ("%100.00").
std::string minutesfield(std::int64_t seconds);

// "Elapsed time for all sorts performed: " + the field + " minutes."
std::string elapsedline(std::int64_t seconds);

}  // namespace numerika
