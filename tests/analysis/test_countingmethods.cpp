// The counting methods: published values of words and verses, the whole
// alphabet through every letter table, the splitting of phrases, and the
// stored systems against analyseword.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "analysis/Analyse.h"
#include "analysis/CountingMethods.h"

namespace numerika {
namespace {

constexpr std::int16_t H = LanguageCode::Hebrew, G = LanguageCode::Greek, E = LanguageCode::Enochian;

std::int64_t valueof(std::string_view method, std::int16_t language, std::string_view text,
                     std::optional<std::int16_t> as = std::nullopt) {
    const CountingMethod* m = findmethod(method, language);
    EXPECT_NE(m, nullptr) << method;
    const CountedText counted = counttext(text, as);
    EXPECT_TRUE(counted.ok) << text << ": " << counted.error;
    EXPECT_EQ(counted.language, language) << text;
    return m ? methodvalue(*m, counted) : -1;
}

// The alphabet in its own letters (each final form before its letter, so
// every cell of every table counts once) and the Name.
constexpr std::string_view Alphabet = "אבגדהוזחטיךכלםמןנסעףפץצקרשת";
constexpr std::string_view Name = "יהוה";

TEST(CountingMethods, EveryHebrewMethodOverTheAlphabetAndTheName) {
    struct Case {
        std::string_view method;
        std::int64_t alphabet, name;
    };
    const Case cases[] = {
        {"standard", 1775, 26},
        {"hebrew", 1775, 26},
        {"gadol", 4995, 26},
        {"siduri", 378, 26},
        {"katan", 128, 17},
        {"atbash", 1555, 300},
        {"albam", 1913, 520},
        {"achbi", 2146, 22},
        {"atbach", 4995, 104},
        {"ayak-bakar", 4995, 260},
        {"ofanim", 2643, 12},
        {"achas-beta", 2092, 180},
        {"avgad", 1825, 39},
        {"reverse-avgad", 1725, 22},
        {"kidmi", 7515, 106},
        {"shemi", 4700, 44},
        {"milui", 4700, 44},
        {"mispari", 14095, 1866},
        {"neelam", 2925, 18},
        {"perati", 347785, 186},
        {"meshulash", 103465025, 1466},
        {"musafi", 1802, 30},
        {"kolel", 1776, 27},
        {"boneh", 9915, 72},
        {"haachor", 39785, 58},
        {"hamerubah-haklali", 3150625, 676},
        {"katan-mispari", 2, 8},
        {"hebrew-final", 4995, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueof(c.method, H, Alphabet), c.alphabet) << c.method;
        EXPECT_EQ(valueof(c.method, H, Name), c.name) << c.method;
    }
    // Every Hebrew method is in the table above.
    EXPECT_EQ(methodsof(H).size(), std::size(cases) - 1);  // milui is shemi
}

TEST(CountingMethods, VersesPhrasesAndTheirPunctuation) {
    struct Case {
        std::string_view text, method;
        std::int64_t value;
    };
    constexpr std::string_view Genesis = "בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ׃";
    constexpr std::string_view GenesisLatin = "BRAShITh BRA ALHIM ATh HShMIM VATh HARTz:";
    const Case cases[] = {
        {Genesis, "standard", 2701},
        {Genesis, "gadol", 4631},
        {Genesis, "hebrew-final", 4631},  // each word with its finals
        {Genesis, "kolel", 2708},         // seven words
        {Genesis, "musafi", 2729},        // 28 letters
        {Genesis, "katan-mispari", 1},
        {Genesis, "hamerubah-haklali", 7295401},
        {GenesisLatin, "standard", 2701},
        {GenesisLatin, "gadol", 4631},
        {"תּוֹרָה", "standard", 611},
        {"הָאָרֶץ׃", "standard", 296},  // sof pasuq counts nothing
        {"הָאָרֶץ׃", "gadol", 1106},    // and the tsadi before it is final
        {"בְּנֵי־יִשְׂרָאֵל", "standard", 603},
        {"בְּנֵי־יִשְׂרָאֵל", "kolel", 605},  // maqaf: two words
        {"BNI-IShRAL", "kolel", 605},
        {"M-N", "hebrew-final", 1300},  // a hyphen ends a word: both letters final
        {"ShLM, MLK.", "gadol", 1500},
        {"צ\"ם", "kolel", 131},  // gershayim splits nothing: one word, final mem
        {"Tz\"M", "kolel", 131},
        {"MLK'", "hebrew-final", 570},  // a geresh after the last letter leaves it final
        // What holds no letter is no word: lower-case letters, quote marks, digits.
        {"ShLM sh \"x\" ' 12", "kolel", 371},
        {"x", "kolel", 0},
        // Hebrew letters keep their own form: a closed mem inside a word, an open one at its end.
        {"לםרבה", "gadol", 837},
        {"שלמ", "gadol", 370},
        {"ShLM", "gadol", 930},
    };
    for (const Case& c : cases) EXPECT_EQ(valueof(c.method, H, c.text), c.value) << c.text << " " << c.method;

    // No length limit, and no 16-bit limit.
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "תורה ";
    EXPECT_EQ(valueof("standard", H, hundred), 61100);
    EXPECT_EQ(valueof("hebrew", H, hundred), 61100);
    EXPECT_EQ(valueof("boneh", H, "תורה תורה"), 400 + 406 + 606 + 611 + 1011 + 1017 + 1217 + 1222);
    EXPECT_EQ(valueof("haachor", H, "אב אב"), 1 * 1 + 2 * 2 + 1 * 3 + 2 * 4);
}

TEST(CountingMethods, GreekAndEnochian) {
    struct Case {
        std::int16_t language;
        std::string_view text, method;
        std::int64_t value;
    };
    const Case cases[] = {
        {G, "λόγος", "standard", 373},
        {G, "λόγος", "ordinal", 62},
        {G, "λόγος", "reduced", 22},
        {G, "LOGOS", "greek", 373},
        {G, "Ἰησοῦς", "standard", 888},
        {G, "Ἰησοῦς", "ordinal", 87},
        {G, "Ἰησοῦς", "reduced", 24},
        {G, "ϛϙ", "ordinal", 0},
        {G, "ϛϙ", "standard", 96},
        // Sampi has no place in the stored values: nothing in any method.
        {G, "ϡα", "standard", 1},
        {G, "Ϡα", "ordinal", 1},
        {G, "αϡβ", "reduced", 3},
        {G, "ὁ λόγος", "standard", 443},
        {E, "MADRIAX", "aurum-solis", 173},
        {E, "MADRIAX", "base-8", 296},
        {E, "MADRIAX", "greek-equivalent", 216},
        {E, "MADRIAX", "hebrew-equivalent", 346},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueof(c.method, c.language, c.text, c.language), c.value) << c.text << " " << c.method;
    EXPECT_EQ(methodsof(G).size(), 3u);
    EXPECT_EQ(methodsof(E).size(), 4u);
}

TEST(CountingMethods, LanguageOfTheTextAndRefusals) {
    EXPECT_EQ(counttext("λόγος").language, G);
    EXPECT_EQ(counttext("ShLM").language, H);
    EXPECT_EQ(counttext("LOGOS", G).language, G);
    const CountedText mixed = counttext("ΛΟΓΟΣ", H);
    EXPECT_FALSE(mixed.ok);
    EXPECT_FALSE(mixed.error.empty());
    EXPECT_FALSE(counttext("\xff", H).ok);
    // A text of the other language counts nothing in a method.
    EXPECT_EQ(methodvalue(*findmethod("atbash", H), counttext("λόγος")), 0);
}

TEST(CountingMethods, TransliteratedWordsCountAsTheirHebrewLetters) {
    const std::pair<std::string_view, std::string_view> words[] = {
        {"בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ", "BRAShITh BRA ALHIM ATh HShMIM VATh HARTz"},
        {"מֶלֶךְ", "MLK"},
        {"שָׁלוֹם", "ShLVM"},
        {"עֵץ", "OTz"},
        {"כַּף", "KP"},
        {"חָכְמָה", "ChKMH"},
        {"טוֹב", "TVB"},
        {"סֵפֶר", "SPR"},
        {"קֹדֶשׁ", "QDSh"},
        {"זָהָב", "ZHB"},
        {"גַּן", "GN"},
        {"דָּגִים", "DGIM"},
        {"בְּנֵי־יִשְׂרָאֵל", "BNI-IShRAL"},
    };
    for (const auto& [native, latin] : words) {
        const CountedText a = counttext(native), b = counttext(latin);
        ASSERT_TRUE(a.ok && b.ok) << latin;
        EXPECT_EQ(a.transliteration, b.transliteration);
        const auto methods = methodsof(H);
        EXPECT_EQ(methodvalues(methods, a), methodvalues(methods, b)) << latin;
    }
}

TEST(CountingMethods, StoredSystemsAndTheirPlaces) {
    struct Case {
        std::string_view name;
        std::int16_t language;
        RecordField field;
        std::string_view indexfile;
        std::string_view screenlabel;
    };
    const Case cases[] = {
        {"hebrew", H, RecordField::Value1, "hsng.idx", "Normal value"},
        {"hebrew-final", H, RecordField::Value2, "hfin.idx", "Value with final letters"},
        {"standard", G, RecordField::Value1, "hsng.idx", "Value"},
        {"aurum-solis", E, RecordField::Value1, "eas.idx", "Aurum Solis"},
        {"base-8", E, RecordField::Value2, "eoctal.idx", "Base-8"},
        {"greek-equivalent", E, RecordField::Value3, "egeo.idx", "Greek Equivalents"},
        {"hebrew-equivalent", E, RecordField::Value4, "ehse.idx", "Hebrew equivalents"},
    };
    ASSERT_EQ(storedmethods().size(), std::size(cases));
    for (const Case& c : cases) {
        const CountingMethod* m = findmethod(c.name, c.language);
        ASSERT_NE(m, nullptr) << c.name;
        ASSERT_TRUE(m->isstored()) << c.name;
        EXPECT_EQ(m->stored->field, c.field) << c.name;
        EXPECT_EQ(m->stored->indexfile, c.indexfile) << c.name;
        EXPECT_EQ(m->screenlabel, c.screenlabel) << c.name;
        EXPECT_EQ(storedmethod(c.language, c.field), m) << c.name;
    }
    EXPECT_EQ(methodsnamed("standard").size(), 2u);
    EXPECT_EQ(findmethod("atbash", G), nullptr);
    EXPECT_EQ(findmethod("milui", H), findmethod("shemi", H));
}

// The stored systems computed over a word give what analyseword stores:
// random words of letters, digraph halves and other characters.
TEST(CountingMethods, StoredSystemsAgreeWithAnalyseword) {
    std::mt19937 random(22);
    constexpr std::string_view pool = "ABCDEFGHIJKLMNOPQRSTUVWXYZhtzsm'\"0\x80\xe0";
    for (int n = 0; n < 5000; ++n) {
        std::string word;
        const int length = 1 + static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) word += pool[random() % pool.size()];
        for (const std::int16_t language : {H, G, E}) {
            WordRecord r;
            r.language = language;
            r.setword(word);
            analyseword(r);
            const CountedText counted = countcp437(word, language);
            for (const CountingMethod* m : storedmethodsof(language)) {
                // The stored final-letter rule looks only at the end of the
                // text; the methods at the last letter. They agree when the
                // text ends in a letter.
                if (m->stored->field == RecordField::Value2 && language == H &&
                    std::string_view("ABGDHVUZTIYJCKLMNSOPQR").find(word.back()) == std::string_view::npos)
                    continue;
                EXPECT_EQ(methodvalue(*m, counted), storedvalue(*m, r)) << word << " " << m->name;
            }
        }
    }
}

// Counting straight from the text gives what the kept words give, for any
// text, separators and pairs across them included.
TEST(CountingMethods, CountingWithoutKeepingTheWordsAgrees) {
    std::mt19937 random(26);
    constexpr std::string_view pool = "ABCKMNPTZShhtzsm -|{:'\x80";
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += pool[random() % pool.size()];
        for (const std::int16_t language : {H, G, E}) {
            const auto methods = methodsof(language);
            std::vector<std::int64_t> direct(methods.size(), -1);
            methodvalues(methods, text, language, direct);
            EXPECT_EQ(direct, methodvalues(methods, countcp437(text, language))) << text;
        }
    }
    EXPECT_EQ(countcp437("A|b", H).words.size(), 2u);  // a separator is never the second of a pair
}

// A method counted alone, or among a few others in any order, or among
// every method of its language (the list given twice, longer than any
// language's), gives the same value: counting only what a list needs
// changes no value. Random texts of letters, digraph halves, final letters
// and separators, each way of counting.
TEST(CountingMethods, AMethodAloneCountsAsAmongAllTheOthers) {
    std::mt19937 random(23);
    constexpr std::string_view pool = "ABGDHVZTIKLMNSOPQRCUYJEFXhtzsm -|:'\x80";
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) text += pool[random() % pool.size()];
        for (const std::int16_t language : {H, G, E}) {
            const auto own = methodsof(language);
            std::vector<const CountingMethod*> all(own.begin(), own.end());
            all.insert(all.end(), own.begin(), own.end());
            const CountedText counted = countcp437(text, language);
            const std::vector<std::int64_t> among = methodvalues(all, counted);
            std::vector<std::int64_t> direct(all.size(), -1);
            methodvalues(all, text, language, direct);
            EXPECT_EQ(direct, among) << text;
            for (std::size_t i = 0; i < own.size(); ++i) {
                ASSERT_EQ(among[i], among[i + own.size()]) << text << " " << own[i]->name;
                const CountingMethod* one[] = {own[i]};
                std::int64_t alone = -1;
                methodvalues(one, text, language, {&alone, 1});
                EXPECT_EQ(alone, among[i]) << text << " " << own[i]->name;
                EXPECT_EQ(methodvalue(*own[i], counted), among[i]) << text << " " << own[i]->name;
            }
            // A few methods in any order, a method of another language among them giving 0.
            std::vector<const CountingMethod*> some;
            std::vector<std::int64_t> expected;
            const std::size_t k = 1 + random() % 6;
            for (std::size_t j = 0; j < k; ++j) {
                const std::size_t at = random() % own.size();
                some.push_back(own[at]);
                expected.push_back(among[at]);
            }
            some.push_back(language == H ? findmethod("ordinal", G) : findmethod("atbash", H));
            expected.push_back(0);
            std::vector<std::int64_t> got(some.size(), -1);
            MethodPlan(some, language).values(text, got);
            EXPECT_EQ(got, expected) << text;
            EXPECT_EQ(methodvalues(some, counted), expected) << text;
        }
    }
}

}  // namespace
}  // namespace numerika
