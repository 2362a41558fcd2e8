// The rebuild's pure pieces: the elapsed-time field, clock readings across
// midnight, the sort option and the array capacities.
#include <gtest/gtest.h>

#include "sort/ElapsedTime.h"
#include "records/IndexRebuild.h"
#include "sort/SortOption.h"

namespace numerika {
namespace {

// The field is seconds divided by 60, to two decimals: 4 s is 0.0667 and shows as " 0.07". From
// 6000 s on the number no longer fits five characters, so it gets a leading percent sign and the
// field grows instead of losing a digit.
TEST(ElapsedTime, MinutesFieldFollowsTheTemplate) {
    struct Case {
        std::int64_t seconds;
        const char* field;
    };
    for (const Case c : {Case{0, " 0.00"}, Case{1, " 0.02"}, Case{4, " 0.07"}, Case{30, " 0.50"},
                         Case{90, " 1.50"}, Case{12 * 60 + 9, "12.15"}, Case{5999, "99.98"},
                         Case{5999 + 1, "%100.00"}, Case{5998, "99.97"}, Case{100 * 60 + 9, "%100.15"},
                         Case{1000 * 60, "%1000.00"}})
        EXPECT_EQ(minutesfield(c.seconds), c.field) << c.seconds;
    EXPECT_EQ(elapsedline(4), "Elapsed time for all sorts performed:  0.07 minutes.");
}

// The cast cuts 30.6 to 30 in the seconds field; only the last member keeps the fraction.
ClockReading at(int year, int month, int day, int h, int m, double s) {
    return ClockReading{year, month, day, h, m, static_cast<int>(s), h * 3600 + m * 60 + s};
}

TEST(ElapsedTime, ReadingsRoundToWholeSecondsAndCrossMidnight) {
    struct Case {
        ClockReading t0, t1;
        std::int64_t seconds;
    };
    // Each reading is rounded before the subtraction: 36000.5 becomes 36000 and 36001.5 becomes
    // 36002, hence 2. In the last row the time drops from 86390 to 20 on the same date, and a day
    // of 86400 s makes that 30.
    const Case cases[] = {
        {at(2026, 12, 22, 10, 0, 0.4), at(2026, 12, 22, 10, 1, 30.6), 91},  // 0 -> 91
        {at(2026, 12, 22, 10, 0, 0.5), at(2026, 12, 22, 10, 0, 1.5), 2},    // halves to even: 0, 2
        {at(2026, 12, 22, 23, 59, 45), at(2026, 12, 23, 0, 0, 15), 30},
        {at(2026, 12, 31, 23, 59, 0), at(2027, 1, 1, 0, 11, 9), 12 * 60 + 9},
        {at(2026, 2, 28, 23, 0, 0), at(2026, 3, 1, 1, 0, 0), 2 * 3600},      // no 29 February in 2026
        {at(2026, 12, 22, 23, 59, 50), at(2026, 12, 22, 0, 0, 20), 30},     // a clock without a date roll
    };
    for (const Case& c : cases)
        EXPECT_EQ(elapsedseconds(wholeseconds(c.t0), wholeseconds(c.t1)), c.seconds)
            << c.t0.hour << ":" << c.t0.minute << " -> " << c.t1.hour << ":" << c.t1.minute;
}

TEST(SortOption, FirstItemNumberSelectsTheAction) {
    struct Case {
        const char* text;
        std::optional<SortAction> action;
    };
    // A number from 4 to 7 that is not whole gives SortAction::None, while one outside that range,
    // or no leading number, gives no value. So 6.999 and 7.01 differ, and neither is rounded to 7.
    const Case cases[] = {
        {"4", SortAction::HebrewGreek}, {"5", SortAction::Enochian}, {"6", SortAction::Check},
        {"7", SortAction::All},         {"5   ", SortAction::Enochian}, {"  7", SortAction::All},
        {"7.0", SortAction::All},       {"+6", SortAction::Check},  {"5x", SortAction::Enochian},
        {"4.5", SortAction::None},      {"6.999", SortAction::None},
        {"", std::nullopt},             {"9", std::nullopt},        {"3", std::nullopt},
        {"7.01", std::nullopt},         {"-5", std::nullopt},       {"abc", std::nullopt},
        {"x5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sortaction(c.text), c.action) << '"' << c.text << '"';
}

// The quotient goes to the nearest whole number: 3316 / 33 is 100.48 and gives 100, 3317 / 33 is
// 100.52 and gives 101. With 5 per value, 600000 would give 120000, so the limit decides.
TEST(SortCapacity, MemoryOverEntrySizeRoundedWithTheValueLimit) {
    EXPECT_EQ(textcapacity(600000), 18182);  // 18181.8
    EXPECT_EQ(textcapacity(33 * 100 + 16), 100);
    EXPECT_EQ(textcapacity(33 * 100 + 17), 101);
    EXPECT_EQ(valuecapacity(5 * 100 + 2), 100);
    EXPECT_EQ(valuecapacity(5 * 100 + 3), 101);
    // The highest record number, not 32700 or 32760: a data file of 32701
    // to 32767 records can always be indexed.
    EXPECT_EQ(valuecapacity(600000), 32767);
    EXPECT_EQ(textcapacity(0), 0);
}

}  // namespace
}  // namespace numerika
