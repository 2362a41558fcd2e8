// The units of a word as the values count them: what counted, with its
// value, and what added nothing, grouped as the count formed it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/Analyse.h"
#include "analysis/WordUnits.h"

namespace numerika {

// Checks how wordunits splits a word into units, first against a table of exact splits, then
// against analyseword on random words. Both tests build their record with recordof, which sets
// language and text but computes no values. This printer lets a failed comparison show a unit as
// its quoted text and value, and it stands outside the unnamed namespace, beside WordUnit, so that
// argument-dependent lookup finds it.
void PrintTo(const WordUnit& w, std::ostream* os) {
    *os << (w.counted ? "" : "uncounted ") << '"' << w.text << "\" " << w.value;
}

namespace {

constexpr std::int16_t H = LanguageCode::Hebrew, E = LanguageCode::Enochian, G = LanguageCode::Greek;

WordRecord recordof(std::int16_t language, const std::string& word) {
    WordRecord r;
    r.language = language;
    r.setword(word);
    return r;
}

WordUnit c(const char* text, int value) { return WordUnit{text, true, value}; }
WordUnit u(const char* text) { return WordUnit{text, false, 0}; }

TEST(WordUnits, CountedUnitsAndWhatAddedNothing) {
    struct UnitCase {
        std::int16_t language;
        std::string word;
        std::vector<WordUnit> units;
    };
    // Order and grouping matter as well as values: ShaLoM gives 300 + 0 + 0 + 40 = 340, yet its
    // two uncounted units must stay apart.
    const UnitCase cases[] = {
        {H, "ShLVM", {c("Sh", 300), c("L", 30), c("V", 6), c("M", 40)}},
        {H, "ShaLoM", {c("Sh", 300), u("a"), u("Lo"), c("M", 40)}},  // the L is lost with its o
        {H, "shlm", {u("sh"), u("lm")}},
        {H, "Ts", {u("Ts")}},
        {H, "M-N", {c("M", 40), u("-"), c("N", 50)}},
        {H, " MLK MLK", {c("M", 40), c("L", 30), c("K", 20), c("M", 40), c("L", 30), c("K", 20)}},
        {H, "", {}},
        {G, "EtA", {c("Et", 8), c("A", 1)}},  // the t after the pair is inside it
        {G, "AChD", {c("A", 1), c("Ch", 600), c("D", 4)}},
        {G, "HW", {u("H"), u("W")}},
        {E, "Ts", {c("T", 300), u("s")}},
        {E, "madriax MAD", {u("madriax"), c("M", 8), c("A", 6), c("D", 4)}},
        {0, "MLK", {c("M", 40), c("L", 30), c("K", 20)}},  // taken as Hebrew
    };
    for (const auto& k : cases)
        EXPECT_EQ(wordunits(standardlettertables(), recordof(k.language, k.word)), k.units) << k.word;
}

TEST(WordUnits, CountedValuesAddUpToTheFirstValueAndEveryCharacterIsShown) {
    const std::string pool = "ABGDEHKLMNOPSTZabhmost -9\x80~";
    // The fixed seed repeats the same words on each run, so a failure can be reproduced.
    std::mt19937 gen(16);
    for (int round = 0; round < 600; ++round) {
        std::string word;
        // Lengths run from 0 to 30, so the empty word is drawn too.
        for (std::size_t n = gen() % 31; n > 0; --n) word.push_back(pool[gen() % pool.size()]);
        WordRecord r = recordof(static_cast<std::int16_t>(1 + round % 3), word);
        // The units are taken before analyseword fills in value1, which keeps the two sides of the
        // comparison independent.
        const auto units = wordunits(standardlettertables(), r);
        analyseword(r);
        int sum = 0;
        std::string shown;
        for (const auto& unit : units) {
            sum += unit.value;
            shown += unit.text;
        }
        // Blanks belong to no unit, so they are left out before the texts are compared.
        std::string nonblank;
        for (char ch : r.wordtext()) if (ch != ' ') nonblank.push_back(ch);
        ASSERT_EQ(sum, r.value1) << word;
        ASSERT_EQ(shown, nonblank) << word;
    }
}

}  // namespace
}  // namespace numerika
