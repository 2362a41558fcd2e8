// Transliteration of native letters: words against their Latin units and
// values, the marks and forms that decompose, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "analysis/Analyse.h"
#include "analysis/Transliterate.h"

namespace numerika {
namespace {

constexpr std::int16_t H = LanguageCode::Hebrew, E = LanguageCode::Enochian, G = LanguageCode::Greek;

struct NativeCase {
    std::int16_t language;
    std::string native;
    std::string latin;
    std::int16_t v1, v2;
};

TEST(Transliterate, NativeWordsGiveTheirTransliterationAndValues) {
    const NativeCase cases[] = {
        {H, "שלום", "ShLVM", 376, 936},
        {H, "אלהים", "ALHIM", 86, 646},
        {H, "בְּרֵאשִׁית", "BRAShITh", 913, 0},  // points dropped
        {H, "אמן", "AMN", 91, 741},
        {H, "ךכםמןנףפץצ", "KKMMNNPPTzTz", 560, 1370},
        {H, "חטעקרת", "ChTOQRTh", 787, 0},
        {H, "זגדבוסי", "ZGDBVSI", 92, 0},
        {H, "מַה־זֹּאת", "MH-ZATh", 453, 0},               // maqaf is a hyphen
        {H, "\xEF\xAC\xAA\xEF\xAC\xA1\xEF\xAD\x8F", "ShAAL", 332, 0},  // presentation forms, alef-lamed ligature
        {H, "מלך מלך", "MLK MLK", 180, 1140},
        {G, "λόγος", "LOGOS", 373, 0},
        {G, "Ἰησοῦς", "IEtSOUS", 888, 0},
        {G, "ἀγάπη", "AGAPEt", 93, 0},
        {G, "ψυχή", "PsUChEt", 1708, 0},
        {G, "ϛ", "F", 6, 0},
        {G, "ϝϞϟ", "FQQ", 186, 0},
        {G, "ᾠδῇ", "OmDEt", 812, 0},  // iota subscript dropped
        {G, "ΘΕΟΣ", "ThEOS", 284, 0},
        {G, "ϑϕϐ", "ThPhB", 511, 0},  // symbol variants are their letters
        {G, "ΞΖΚΜΝΡΤΦΧΨΩ", "XZKMNRTPhChPsOm", 3177, 0},
        // Latin passes through unchanged, in every language.
        {H, "ShaLoM 1-2", "ShaLoM 1-2", 340, 900},
        {G, "LOGOS", "LOGOS", 373, 0},
        {E, "MADRIAX", "MADRIAX", 173, 296},
        {H, "", "", 0, 0},
    };
    for (const auto& c : cases) {
        const Transliteration t = transliterate(c.native, c.language);
        ASSERT_TRUE(t.ok) << c.native << ": " << t.error;
        EXPECT_EQ(t.text, c.latin) << c.native;
        WordRecord r;
        r.language = c.language;
        r.setword(t.text);
        analyseword(r);
        EXPECT_EQ(r.value1, c.v1) << c.native;
        EXPECT_EQ(r.value2, c.v2) << c.native;
    }
}

struct RefusalCase {
    std::int16_t language;
    std::string text;
    std::size_t errorat;
    std::string done;  // transliterated before the refusal
    std::string error;
};

TEST(Transliterate, RefusesWhatTheLanguageHasNoLetterFor) {
    const RefusalCase cases[] = {
        {H, "שלωם", 2, "ShL", "A Greek letter cannot be typed in a Hebrew word."},
        {G, "λογש", 3, "LOG", "A Hebrew letter cannot be typed in a Greek word."},
        {E, "MADא", 3, "MAD", "An Enochian word is typed in Latin letters."},
        {E, "α", 0, "", "An Enochian word is typed in Latin letters."},  // not cp437 code 224
        {G, "ϡ", 0, "", "Sampi has no letter in the Greek transliteration."},
        {G, "ΑϠ", 1, "A", "Sampi has no letter in the Greek transliteration."},
        {G, "Ϣ", 0, "", "U+03E2 has no letter in the Greek transliteration."},  // Coptic
        {H, "A€", 1, "A", "U+20AC cannot be typed in a word."},
        {H, "A\tB", 1, "A", "U+0009 cannot be typed in a word."},
        {H, "A\xE2\x98\xBA", 1, "A", "U+263A cannot be typed in a word."},  // the glyph of code 1
        {H, "AB\xC3", 2, "AB", "The text is not valid UTF-8."},
        {H, "\xED\xA0\x80", 0, "", "The text is not valid UTF-8."},  // a surrogate
    };
    for (const auto& c : cases) {
        const Transliteration t = transliterate(c.text, c.language);
        EXPECT_FALSE(t.ok) << c.text;
        EXPECT_EQ(t.errorat, c.errorat) << c.text;
        EXPECT_EQ(t.text, c.done) << c.text;
        EXPECT_EQ(t.error, c.error) << c.text;
    }
}

TEST(Transliterate, OneCodePointAtATime) {
    // A mark typed on its own is dropped, not refused.
    EXPECT_TRUE(transliteratecodepoint(U'\u05BC', H).ok);
    EXPECT_EQ(transliteratecodepoint(U'\u05BC', H).text, "");
    EXPECT_EQ(transliteratecodepoint(U'\u0301', G).text, "");
    EXPECT_EQ(transliteratecodepoint(U'ש', H).text, "Sh");
    EXPECT_EQ(transliteratecodepoint(U'ή', G).text, "Et");
    // Characters of code page 437 outside the native blocks pass as their code.
    EXPECT_EQ(transliteratecodepoint(U'é', H).text, "\x82");
    EXPECT_EQ(transliteratecodepoint(U'½', E).text, "\xAB");
    // A field that may hold either data file's word takes both scripts.
    EXPECT_EQ(transliterate("שα", 0).text, "ShA");
    EXPECT_FALSE(transliteratecodepoint(U'ϡ', 0).ok);
}

}  // namespace
}  // namespace numerika
