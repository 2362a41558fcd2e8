// The Strong's dictionaries as installed, read through the SWORD library:
// a handful of well-known entries and every entry accounted for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "analysis/Analyse.h"
#include "lexicon/Lexicon.h"
#include "lexicon/ModuleReader.h"
#include "records/WordRecord.h"

namespace numerika {
namespace {

const std::string SwordPath(SystemSwordPath);

// Both dictionaries, read once for the whole file.
class StrongsTest : public ::testing::Test {
protected:
    // Runs once before the first test of this suite, since reading whole dictionaries for each
    // test would repeat the same work. The reads are made without occurrence counts; the
    // StrongsOccurrences tests below pass those in themselves.
    static void SetUpTestSuite() {
        for (const Dictionary& d : dictionaries()) read_.emplace(d.letter, readlexicon(d, SwordPath));
    }
    static void TearDownTestSuite() { read_.clear(); }
    // An unknown letter makes at() throw std::out_of_range, so a location must begin with the
    // letter of one of the dictionaries.
    static const LexiconRead& read(char letter) { return read_.at(letter); }

    static std::map<char, LexiconRead> read_;
};
// A static member that is not inline needs this one definition outside the class, or the program
// does not link.
std::map<char, LexiconRead> StrongsTest::read_;

// Walks the words in order and returns the first match, or null if the location was left out or
// never read. The pointer leads into r.words, so it holds only while that read is alive and
// unchanged.
const LexiconWord* find(const LexiconRead& r, const std::string& location) {
    for (const LexiconWord& w : r.words)
        if (w.location == location) return &w;
    return nullptr;
}

TEST_F(StrongsTest, WellKnownEntriesGiveTheirWordsAndValues) {
    struct Case {
        const char* location;
        const char* word;
        // value1 counts each letter at its ordinary value and value2 takes the last letter in its
        // final form, with 0 where there is none. ALHIM is 1+30+5+10+40 = 86, and with final mem
        // as 600 it is 646. ShLM is 300+30+40 = 370, or 930. LOGOS has no second value:
        // 30+70+3+70+200 = 373.
        int value1, value2;
    } cases[] = {
        {"H1", "AB", 3, 0},         {"H430", "ALHIM", 86, 646}, {"H7965", "ShLM", 370, 930},
        {"G3056", "LOGOS", 373, 0}, {"G2424", "IEtSOUS", 888, 0}, {"G26", "AGAPEt", 93, 0},
    };
    for (const Case& c : cases) {
        // The first character of the location picks the dictionary, 'H' or 'G'.
        const LexiconRead& r = read(c.location[0]);
        ASSERT_TRUE(r.found) << "the Strong's modules are not installed under " << SwordPath;
        const LexiconWord* w = find(r, c.location);
        // ASSERT leaves the test here on a null pointer; an EXPECT would go on and dereference it
        // below.
        ASSERT_NE(w, nullptr) << c.location;
        EXPECT_EQ(w->word, c.word) << c.location;
        // The lexicon gives only the text and its language, so the values come from a fresh
        // record. Both are set before analyseword, which has nothing but the record to work from.
        WordRecord record;
        record.setword(w->word);
        record.language = w->language;
        analyseword(record);
        EXPECT_EQ(record.value1, c.value1) << c.location;
        EXPECT_EQ(record.value2, c.value2) << c.location;
        EXPECT_FALSE(w->meaning.empty()) << c.location;
        EXPECT_FALSE(w->comments.empty()) << c.location;
    }
    // These lookups are dereferenced unchecked because the loop above has already asserted that
    // H430, G2424 and H7965 are there.
    EXPECT_EQ(find(read('H'), "H430")->meaning, "GODS");
    EXPECT_EQ(find(read('G'), "G2424")->meaning, "JESUS");
    // H7965's second spelling, with the vav, opens its comment.
    EXPECT_EQ(find(read('H'), "H7965")->comments[0].rfind("Also ShLVM. ", 0), 0u);
}

TEST_F(StrongsTest, EveryEntryIsAWordInsideTheWidthsOrLeftOutForALemmaItCannotHold) {
    for (const Dictionary& d : dictionaries()) {
        const LexiconRead& r = read(d.letter);
        ASSERT_TRUE(r.found);
        EXPECT_GT(r.entries, 5000) << d.module;
        // Words and left-out entries must add up to the number of entries, so an entry dropped
        // without a reason shows up here as a difference.
        EXPECT_EQ(r.words.size() + r.leftout.size(), static_cast<std::size_t>(r.entries)) << d.module;
        std::set<std::string> locations;
        for (const LexiconWord& w : r.words) {
            // insert() reports false in second when the location is already in the set, which is
            // how a repeated entry is caught.
            EXPECT_TRUE(locations.insert(w.location).second) << w.location << " twice";
            EXPECT_EQ(w.location[0], d.letter);
            EXPECT_EQ(w.language, d.language);
            EXPECT_FALSE(w.word.empty()) << w.location;
            EXPECT_LE(w.word.size(), WordWidth) << w.location;
            EXPECT_FALSE(w.meaning.empty()) << w.location;
            EXPECT_LE(w.meaning.size(), MeaningWidth) << w.location;
            // Upper-casing must change nothing, so one small letter left in a meaning is enough to
            // fail.
            EXPECT_EQ(uppercase(w.meaning), w.meaning) << w.location;
            EXPECT_GE(w.comments.size(), 1u) << w.location;
            EXPECT_LE(w.comments.size(), LexiconCommentLines) << w.location;
            for (const std::string& line : w.comments) EXPECT_LE(line.size(), LexiconCommentWidth) << w.location;
        }
        // Every lemma transliterates: what is left out has no lemma, or one
        // longer than a word field.
        for (const LeftOut& l : r.leftout)
            EXPECT_TRUE(l.reason.starts_with("no lemma") || l.reason.ends_with("more than 30"))
                << l.location << ": " << l.reason;
    }
}

// Meanings are compared whole, so the comma and the gloss count as well: "MOSES" alone would fail
// where "MOSES, DRAWING" is expected.
TEST_F(StrongsTest, MeaningsOfEachKindOfEntry) {
    struct Case {
        const char* location;
        const char* meaning;
    } cases[] = {
        // common nouns whose root's sense comes first
        {"H776", "EARTH"}, {"H8064", "SKY"}, {"H3117", "DAY"}, {"H4397", "MESSENGER"},
        // "properly X; hence Y", and "literally one officiating, a priest"
        {"H5769", "ETERNITY"}, {"H3548", "PRIEST"},
        // verbs
        {"H157", "HAVE AFFECTION, LOVE"}, {"H1254", "CREATE"},
        // names, with their gloss where it fits
        {"H4872", "MOSES, DRAWING"}, {"H1732", "DAVID, LOVING"}, {"H3478", "ISRAEL, HE WILL RULE"},
        {"H6215", "ESAU, ROUGH"}, {"H3389", "JERUSALEM, FOUNDED PEACEFUL"}, {"H85", "ABRAHAM, FATHER OF A MULTITUDE"},
        {"H3068", "JEHOVAH, SELF EXISTENT"}, {"G2424", "JESUS"}, {"G11", "ABRAHAM"},
        // "meaning the same", and Chaldee entries that correspond to another
        {"H160", "LOVE"}, {"H2", "FATHER"}, {"H1884", "JUDGE"},
        // "i.e." inside the definition
        {"G2945", "IN A CIRCLE"}, {"G1101", "CASKET OR PURSE"}, {"G26", "LOVE"},
        {"H430", "GODS"}, {"G2316", "DEITY"},
    };
    for (const Case& c : cases) {
        // No separate check for an installed module is made here: without one there are no words,
        // find gives null, and the assertion below stops the test.
        const LexiconWord* w = find(read(c.location[0]), c.location);
        ASSERT_NE(w, nullptr) << c.location;
        EXPECT_EQ(w->meaning, c.meaning) << c.location;
    }
}

TEST_F(StrongsTest, NoMeaningOrCommentKeepsAStandIn) {
    // True when a single digit sits directly behind a small letter and the word ends there. "ab1"
    // and "ab1 c" match; "ab12" does not, as the 1 is followed by a digit and the 2 does not
    // follow a letter; "ab1c" does not either.
    const auto gluedigit = [](const std::string& s) {
        // Starts at 1 because each step looks back at s[i - 1]. The casts matter: comments hold
        // bytes above 127, and the cctype functions are undefined for a negative char.
        for (std::size_t i = 1; i < s.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(s[i])) && std::islower(static_cast<unsigned char>(s[i - 1])) &&
                (i + 1 == s.size() || !std::isalnum(static_cast<unsigned char>(s[i + 1]))))
                return true;
        return false;
    };
    // Collects the different meanings that are "I" or end in the word I, over both dictionaries,
    // to be compared as a whole set at the end. An unexpected one fails the test, and so does the
    // expected one going missing.
    std::set<std::string> loneI;
    for (const Dictionary& d : dictionaries()) {
        for (const LexiconWord& w : read(d.letter).words) {
            EXPECT_NE(w.meaning, "SAME") << w.location;
            EXPECT_NE(w.meaning, "ETC") << w.location;
            // The spaces make ETC count only as a word of its own, at the end or in the middle,
            // and not as letters inside a longer word.
            EXPECT_FALSE(w.meaning.ends_with(" ETC") || w.meaning.find(" ETC ") != std::string::npos) << w.location;
            if (w.meaning == "I" || w.meaning.ends_with(" I")) loneI.insert(w.meaning);
            for (const std::string& line : w.comments) {
                EXPECT_FALSE(gluedigit(line)) << w.location << ": " << line;
                // the omega that stood for sin folded to "Om"
                if (d.language == LanguageCode::Hebrew) {
                    // Visits each "Om" in the line, going on one character past the last hit. Only
                    // one with a letter before it fails; at the start of a word it may be a real
                    // part of the name. Testing at > 0 first keeps line[at - 1] inside the string.
                    for (std::size_t at = line.find("Om"); at != std::string::npos; at = line.find("Om", at + 1)) {
                        EXPECT_FALSE(at > 0 && std::isalpha(static_cast<unsigned char>(line[at - 1])))
                            << w.location << ": " << line;
                    }
                }
            }
        }
    }
    // Only the pronoun "and I" (G2504) ends in one.
    EXPECT_EQ(loneI, std::set<std::string>{"AND I"});
    // The hex escapes end where they should only because the apostrophe and the l that follow are
    // not hex digits. A letter from a to f there would be taken into the escape.
    EXPECT_EQ(find(read('H'), "H3478")->comments[0].rfind("yisr\x83'\x88l (yis-raw-ale'): ", 0), 0u)
        << find(read('H'), "H3478")->comments[0];
}

// A missing path must be reported through found, with no words, and not by an exception, which
// would fail this test.
TEST(StrongsMissing, AModuleThatIsNotInstalledIsNotFound) {
    const LexiconRead r = readlexicon(dictionaries()[0], "/nonexistent/sword");
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.words.empty());
    EXPECT_FALSE(countoccurrences("/nonexistent/sword").found);
}

TEST(StrongsOccurrences, CountedOverTheKjvAndSaidInTheLastCommentLine) {
    const Occurrences o = countoccurrences(SwordPath);
    ASSERT_TRUE(o.found) << "sword-text-kjv is not installed under " << SwordPath;
    EXPECT_EQ(o.error, "");
    // Counted apart with grep over the module's raw verses.
    EXPECT_EQ(occurrenceline(o, "H430"), "Occurs 2605 times; first at Gen 1:1.");
    EXPECT_EQ(occurrenceline(o, "H3068"), "Occurs 6518 times; first at Gen 2:4.");
    EXPECT_EQ(occurrenceline(o, "G2316"), "Occurs 1359 times; first at Matt 1:23.");
    // A number without any count still gets a full sentence, so a word's last comment line is
    // never blank for lack of occurrences.
    EXPECT_EQ(occurrenceline(o, "H9999"), "Does not occur in the KJV.");

    // With the counts passed in, each word gets its occurrence line as the last comment. That line
    // is part of the LexiconCommentLines limit checked below, not an extra one.
    const LexiconRead r = readlexicon(dictionaries()[0], SwordPath, &o);
    for (const LexiconWord& w : r.words) {
        // back() on an empty vector is undefined, so an empty comment list has to stop the test
        // first.
        ASSERT_FALSE(w.comments.empty());
        ASSERT_LE(w.comments.size(), LexiconCommentLines) << w.location;
        EXPECT_TRUE(w.comments.back().starts_with("Occurs ") || w.comments.back() == "Does not occur in the KJV.")
            << w.location << ": " << w.comments.back();
    }
    EXPECT_EQ(find(r, "H430")->comments.back(), "Occurs 2605 times; first at Gen 1:1.");
}

// All read at once, the dictionaries taken apart in pieces side by side:
// each word in the module's order (by number), and each the same as when
// its dictionary is read alone with the same counts.
TEST(StrongsOccurrences, ReadTogetherEveryWordIsInOrderAndAsWhenReadAlone) {
    const LexiconReads together = readlexicons(dictionaries(), SwordPath);
    ASSERT_TRUE(together.occurrences.found) << "sword-text-kjv is not installed under " << SwordPath;
    // The loop below uses one index for both lists, so their sizes must agree before it starts.
    ASSERT_EQ(together.dictionaries.size(), dictionaries().size());
    for (std::size_t i = 0; i < dictionaries().size(); ++i) {
        const Dictionary& d = dictionaries()[i];
        const LexiconRead& r = together.dictionaries[i];
        // The same counts go into the single read, so any difference found below comes from how
        // the dictionary was read and not from the counting.
        const LexiconRead alone = readlexicon(d, SwordPath, &together.occurrences);
        // Asserted, not just expected, because alone.words[k] is indexed with the bounds of
        // r.words.
        ASSERT_EQ(r.words.size(), alone.words.size()) << d.module;
        ASSERT_EQ(r.leftout.size(), alone.leftout.size()) << d.module;
        // Starts again at 0 for each dictionary. The comparison below is strict, so a repeated
        // number fails as well as one out of order.
        int previous = 0;
        for (std::size_t k = 0; k < r.words.size(); ++k) {
            const LexiconWord& w = r.words[k];
            ASSERT_EQ(w.location[0], d.letter) << w.location;
            // Compared as numbers, "H430" giving 430, because as text "H1000" would come before
            // "H2".
            const int number = std::stoi(w.location.substr(1));
            ASSERT_GT(number, previous) << w.location << " after " << previous;
            previous = number;
            EXPECT_EQ(w.location, alone.words[k].location);
            EXPECT_EQ(w.word, alone.words[k].word) << w.location;
            EXPECT_EQ(w.meaning, alone.words[k].meaning) << w.location;
            EXPECT_EQ(w.comments, alone.words[k].comments) << w.location;
            EXPECT_EQ(w.comments.back(), occurrenceline(together.occurrences, w.location)) << w.location;
        }
        for (std::size_t k = 0; k < r.leftout.size(); ++k)
            EXPECT_EQ(r.leftout[k].location, alone.leftout[k].location);
    }
}

}  // namespace
}  // namespace numerika
