// Dictionary entries taken apart from TEI written in the test: the word and
// its spellings, the entries left out, the gloss rule and the comment lines.
#include <gtest/gtest.h>

#include <string>

#include "lexicon/CleanText.h"
#include "lexicon/FoldText.h"
#include "lexicon/LexiconWord.h"
#include "lexicon/Meaning.h"
#include "modulewire/Occurrences.h"
#include "lexicon/TeiEntry.h"
#include "records/WordRecord.h"

namespace numerika {
namespace {

const Dictionary& hebrew() { return dictionaries()[0]; }
const Dictionary& greek() { return dictionaries()[1]; }

std::string entry(const std::string& n, const std::string& lemma, const std::string& def,
                  const std::string& trans = "t", const std::string& pron = "p") {
    return "<entryFree n=\"" + n + "\"> <orth>" + lemma + "</orth><lb/> <orth rend=\"bold\" type=\"trans\">" + trans +
           "</orth> <pron rend=\"italic\">" + pron + "</pron><lb/> <def>" + def + "</def> </entryFree>";
}

EntryOutcome outcome(const std::string& xml, const Dictionary& d, const std::string& key = "00001") {
    return wordofentry(parseteientry(xml), key, d);
}

TEST(LexiconEntry, SpellingsSplitAtTwoBlanksWhileOneBlankOrMaqafJoins) {
    struct Case {
        const char* lemma;
        const char* word;
        const char* firstline;  // start of the first comment line
    } cases[] = {
        {"שׁלם    שׁלום", "ShLM", "Also ShLVM. "},
        {"אבי גבעון", "ABI GBOVN", "t (p): "},
        {"אבי־עלבון", "ABI-OLBVN", "t (p): "},
        // Repeated spellings and one equal to the word are named once.
        {"רישׁ  ראשׁ  רישׁ", "RISh", "Also RASh. "},
        // A raised note inside the lemma is no letter of it.
        {"שׁרשׁוּ<hi rend=\"super\">o</hi>", "ShRShV", "t (p): "},
    };
    for (const Case& c : cases) {
        const EntryOutcome o = outcome(entry("7965", c.lemma, "peace"), hebrew());
        ASSERT_TRUE(o.stored) << c.lemma << ": " << o.leftout.reason;
        EXPECT_EQ(o.word.word, c.word) << c.lemma;
        ASSERT_FALSE(o.word.comments.empty());
        EXPECT_EQ(o.word.comments[0].rfind(c.firstline, 0), 0u) << o.word.comments[0];
        EXPECT_EQ(o.word.location, "H7965");
    }
}

TEST(LexiconEntry, LeftOutWithItsNumberAndReasonNeverCut) {
    struct Case {
        std::string xml;
        const Dictionary* dictionary;
        const char* location;
        const char* reason;  // part of the reason
        std::string key = "00001";
    } cases[] = {
        {"<entryFree n=\"02717\">   <def>Not Used </def> </entryFree>", &greek(), "G2717", "no lemma (\"Not Used\")"},
        // Sampi has no letter in the value tables.
        {entry("00900", "ϡα", "sampi"), &greek(), "G900", "character 1 of the lemma (U+03E1)"},
        // A Hebrew dictionary takes no Greek letters.
        {entry("12", "אבλ", "x"), &hebrew(), "H12", "character 3 of the lemma (U+03BB)"},
        {entry("03801", "ὁ ὢν καί ὁ ἦν καί ὁ ἐρχόμενος", "x"), &greek(), "G3801",
         "O OmN KAI O EtN KAI O ERChOMENOS has 32 characters, more than 30"},
        {"<entryFree n=\"5\"><orth>אב</orth><def>open", &hebrew(), "H1", "not well-formed"},
        // Neither the entry nor the module's key gives a number.
        {entry("12345678", "אב", "x"), &hebrew(), "12345678", "no number", "12345678"},
    };
    for (const Case& c : cases) {
        const EntryOutcome o = outcome(c.xml, *c.dictionary, c.key);
        EXPECT_FALSE(o.stored) << c.xml;
        EXPECT_EQ(o.leftout.location, c.location) << c.xml;
        EXPECT_NE(o.leftout.reason.find(c.reason), std::string::npos) << o.leftout.reason;
    }
}

TEST(LexiconEntry, TypographicMarksInALemmaAreTakenAsPlainOnes) {
    const EntryOutcome o = outcome(entry("01527", "εἷς καθ’ εἷς", "severally"), greek());
    ASSERT_TRUE(o.stored) << o.leftout.reason;
    EXPECT_EQ(o.word.word, "EIS KATh' EIS");
}

TEST(LexiconGloss, FollowsTheDocumentedSteps) {
    struct Case {
        const char* def;
        const char* meaning;
    } cases[] = {
        // 1. the first emphasised rendering, braces and a colon dropped
        {"Plural of <ref target=\"StrongsHebrew:433\">H433</ref>; <hi rend=\"italic\">gods</hi> in the ordinary sense",
         "GODS"},
        {"to <hi rend=\"italic\">{safe}</hi> that is", "SAFE"},
        // renderings joined across blanks and asides; a bare article skipped
        {"to <hi rend=\"italic\">be</hi> (causatively <hi rend=\"italic\">make</hi>) <hi rend=\"italic\">long</hi>",
         "BE LONG"},
        {"<hi rend=\"italic\">the</hi> (one) <hi rend=\"italic\">marked {off}</hi> that is", "MARKED OFF"},
        {"<hi rend=\"italic\">the</hi>; <hi rend=\"italic\">marked</hi>", "MARKED"},
        {"a <hi rend=\"bold\">perishing:</hi> - destruction.", "PERISHING"},
        // 2. the first phrase without a reference, asides left out; the
        //    derivation of a Greek entry is not part of it
        {"(Chaldee); corresponding to <ref target=\"StrongsHebrew:1\">H1</ref>: - father.", "FATHER"},
        {"<orig>from <hi rend=\"bold\">ágan</hi> (much);</orig> properly, to jump for joy", "TO JUMP FOR JOY"},
        {"<orig>of Hebrew origin;</orig> Jesus (i.e. Jehoshua), the name", "JESUS"},
        {"(adverbially) late in the day; by extension", "LATE IN THE DAY"},
        // longer than 30: cut at a blank, a trailing "of the" dropped
        {"a female foreteller or an inspired woman; figuratively", "FEMALE FORETELLER"},
        {"<orig>from G1;</orig> unquestionablyandentirelyindivisible", "UNQUESTIONABLYANDENTIRELYINDIV"},
        // accents folded away, quotes dropped
        {"an \"alabaster\" box", "ALABASTER BOX"},
        {"Phœnician", "PHOENICIAN"},
        {" ; ", ""},
    };
    for (const Case& c : cases) {
        const std::string meaning = glossof(parseteientry(entry("1", "אב", c.def)));
        EXPECT_EQ(meaning, c.meaning) << c.def;
        EXPECT_LE(meaning.size(), GlossWidth);
    }
}

TEST(LexiconComments, TransliterationPronunciationThenTheDefinitionWithoutMarkup) {
    const EntryOutcome o = outcome(
        entry("00002", "Ἀαρών",
              "<orig>of Hebrew origin (<ref target=\"StrongsGreek:0175\">H0175</ref>);</orig><lb/> Aaron, "
              "the {brother} of <hi rend=\"italic\">Moses</hi>:--Aaron.",
              "Aarṓn", "ah-ar-ohn'"),
        greek(), "00002");
    ASSERT_TRUE(o.stored);
    ASSERT_EQ(o.word.comments.size(), 2u);
    // ṓ has no code page 437 form and loses its accents.
    EXPECT_EQ(o.word.comments[0] + " " + o.word.comments[1],
              "Aaron (ah-ar-ohn'): of Hebrew origin (H175); Aaron, the brother of Moses:--Aaron.");
}

TEST(LexiconComments, NativeLettersAndAccentsInTheTextFitCodePage437) {
    const EntryOutcome o = outcome(entry("7417", "רמּון", "is המּתאר {hammethô'âr} ‛x’ ĕ"), hebrew());
    ASSERT_TRUE(o.stored);
    // ô and â are code page 437 bytes 0x93 and 0x83; the braces stood for a comma.
    EXPECT_EQ(o.word.comments[0], "t (p): is HMThAR hammeth\x93'\x83r, 'x' e");
}

TEST(LexiconStandIns, TheHebrewDictionarysStandInsArePutBack) {
    EXPECT_EQ(sinletters("yiώrâ'êl ‛âώâh Ώ"), "yisrâ'êl ‛âsâh S");
    struct Case {
        const char* given;
        const char* mended;
    } cases[] = {
        {"X {common} {country} world.", "X common, country, world."},
        {"ever ({-lasting} {-more}) old", "ever (-lasting, -more), old"},
        {"({-d} {-ly} {-r}) {like} friend", "(-d, -ly, -r), like, friend"},
        {"\"{Uzal}\" by", "\"Uzal\", by"},
        {"{x}; {y}: z", "x; y: z"},
        {"bondmaid (-woman6) maid; city6 H1 H66 a6b", "bondmaid (-woman,) maid; city, H1 H66 a6b"},
        {"Hezekiah´ s mother; ‘to dust´ {x}", "Hezekiah's mother; ‘to dust´ x"},
    };
    for (const Case& c : cases) {
        DefinitionMender mender;
        EXPECT_EQ(mender.mend(c.given), c.mended) << c.given;
    }
    // A word's braces may fall into different pieces of the entry.
    DefinitionMender mender;
    std::string pieces = mender.mend("<{concealed");
    pieces += mender.mend("}");
    pieces += mender.mend(" that");
    pieces += mender.mend("<hi>bundle");
    pieces += mender.mend("6 knot");
    EXPECT_EQ(pieces, "<concealed, that<hi>bundle, knot");
}

TEST(LexiconMeaning, SkipsTheDerivationAndNamesTheWord) {
    struct Case {
        const char* def;
        const char* meaning;
    } cases[] = {
        // the root's sense and the derivation are skipped
        {"From an unused root meaning to <hi rend=\"italic\">be hot</hi>; a <hi rend=\"italic\">day</hi> (as the "
         "warm hours) whether literally: - age, day.",
         "DAY"},
        // "properly X; hence Y", and the sense after "that is"
        {"From H1; properly <hi rend=\"italic\">concealed</hi> that is the vanishing point; generally time "
         "<hi rend=\"italic\">out of mind</hi> that is (practically) <hi rend=\"italic\">eternity</hi>: - ever.",
         "ETERNITY"},
        // a name: the rendering, and the gloss before it when both fit
        {"Contracted from H1; <hi rend=\"italic\">father of a multitude</hi>; <hi rend=\"italic\">Abraham</hi> the "
         "later name of <hi rend=\"bold\">Abram:</hi> - Abraham.",
         "ABRAHAM, FATHER OF A MULTITUDE"},
        {"From H2; <hi rend=\"italic\">hidden of the great assembly of god</hi>; Abc the priest: - Abcdef.",
         "ABCDEF"},
        // a definition that only refers: the rendering
        {"Feminine of H158 and meaning the <hi rend=\"bold\">same:</hi> - love.", "LOVE"},
        {"(Chaldee); corresponding to H1: - X father.", "FATHER"},
        // a verb adds its first rendering, an idiom marked X not
        {"A primitive root; to <hi rend=\"italic\">have affection</hi> for: - (be-) love, like.", "HAVE AFFECTION, LOVE"},
        {"A primitive root; to <hi rend=\"italic\">go</hi> <hi rend=\"italic\">up</hi>: - X abroad, ascend.", "GO UP, ASCEND"},
        {"A primitive root; to <hi rend=\"italic\">create</hi>: - choose, create.", "CREATE"},
        // "i.e." is never cut, nor a phrase of its own
        {"properly, a case i.e. (by extension) a casket or purse:--bag.", "CASKET OR PURSE"},
        {"i.e. in a circle (by implication), i.e. all around:--round about.", "IN A CIRCLE"},
        {"love, i.e. affection or benevolence:--charity.", "LOVE"},
    };
    for (const Case& c : cases) {
        const std::string meaning = glossof(parseteientry(entry("1", "אב", c.def)));
        EXPECT_EQ(meaning, c.meaning) << c.def;
    }
    // With no rendering either: the entry referred to.
    const Gloss g = meaningof(parseteientry(entry("1", "אב", "<ref target=\"StrongsHebrew:1\">H1</ref>")));
    EXPECT_EQ(g.meaning, "");
    EXPECT_EQ(g.refersto, "H1");
}

TEST(LexiconComments, FiveLinesOf76WithAnEllipsisWhereTheTextRunsOn) {
    std::string words;
    for (int i = 0; i < 80; ++i) words += "word" + std::to_string(i % 10) + " ";
    const std::vector<std::string> lines = commentlinesof(words);
    ASSERT_EQ(lines.size(), LexiconCommentLines);
    for (const std::string& l : lines) EXPECT_LE(l.size(), LexiconCommentWidth) << l;
    EXPECT_EQ(lines[4].substr(lines[4].size() - 3), "...");
    EXPECT_EQ(lines[0], "word0 word1 word2 word3 word4 word5 word6 word7 word8 word9 word0 word1");

    // A text that ends on the fifth line gets no ellipsis, even when it
    // fills that line to the last column.
    std::string exact;
    for (int i = 0; i < 5; ++i) exact += std::string(i ? " " : "") + std::string(76, 'a' + i);
    const std::vector<std::string> full = commentlinesof(exact);
    ASSERT_EQ(full.size(), 5u);
    EXPECT_EQ(full[4], std::string(76, 'e'));
    exact += " f";
    EXPECT_EQ(commentlinesof(exact)[4], std::string(73, 'e') + "...");
}

TEST(LexiconFold, TextBecomesCodePage437OrAscii) {
    struct Case {
        const char* utf8;
        const char* cp437;
        const char* ascii;
    } cases[] = {
        {"'ăbîy", "'ab\x8Cy", "'abiy"},        // ă has no code page form, î has
        {"e\u0301", "\x82", "e"},              // composed before the look-up
        {"ἀγάπη", "AGAPEt", "AGAPEt"},          // Greek letters transliterated
        {"בְּרֵאשִׁית", "BRAShITh", "BRAShITh"},  // points dropped
        {"‛x’ “y” a–b …", "'x' \"y\" a-b ...", "'x' \"y\" a-b ..."},
        {"Phœnicia Æsop", "Phoenicia \x92sop", "Phoenicia AEsop"},  // œ has no code page form, Æ has
        {"☺x⌂", "?x?", "?x?"},                 // glyphs of control codes 1 and 127
        {"a\tb\x01" "c", "a bc", "a bc"},          // control characters
        {"a\xFF" "b", "a?b", "a?b"},               // not UTF-8
        {"\u4E2D", "?", "?"},                   // nothing left to show
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foldtext(c.utf8, Fold::Cp437), c.cp437) << c.utf8;
        EXPECT_EQ(foldtext(c.utf8, Fold::Ascii), c.ascii) << c.utf8;
    }
    EXPECT_EQ(tidytext("  a {b}  [c]   d "), "a b c d");
    EXPECT_EQ(codepointat("aλb", 1), "U+03BB");
    EXPECT_EQ(codepointat("ab", 2), "");
}

TEST(LexiconReferences, NumbersAreDigitsOnlyAndBounded) {
    EXPECT_EQ(entrynumber("00430"), 430);
    EXPECT_EQ(entrynumber("9999999"), 9999999);
    for (const char* bad : {"", "10000000", "99999999999999999999", "-1", "12a", " 1"})
        EXPECT_EQ(entrynumber(bad), 0) << bad;
}

TEST(LexiconReferences, ShortFormDropsLeadingZerosOnly) {
    EXPECT_EQ(shortreference("H0175"), "H175");
    EXPECT_EQ(shortreference("G3004"), "G3004");
    EXPECT_EQ(shortreference("H0"), "H0");
    EXPECT_EQ(shortreference("Gen 25:25"), "Gen 25:25");
    EXPECT_EQ(shortreference("H12a"), "H12a");
}

TEST(LexiconOccurrences, TaggedNumbersInTheirShortForm) {
    using List = std::vector<TaggedNumber>;
    List got;
    strongsnumbersof("<w lemma=\"strong:H0430\">God</w> <w lemma=\"strong:H1254a strong:H0853\" morph=\"x\">created</w>", got);
    EXPECT_EQ(got, (List{{'H', 430}, {'H', 1254}, {'H', 853}}));
    strongsnumbersof("<w lemma=\"lemma.Strong:x strong:G0 strong:Gx strong:H12345678\">a</w>", got);
    EXPECT_EQ(got, List{});
    strongsnumbersof("<w lemma=\"strong:G2316", got);  // cut off: no number
    EXPECT_EQ(got, List{});
    Occurrences o;
    o.bynumber["H1"] = {1, "Gen 2:24"};
    EXPECT_EQ(occurrenceline(o, "H1"), "Occurs 1 time; first at Gen 2:24.");
}

}  // namespace
}  // namespace numerika
