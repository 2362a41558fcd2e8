// The transliteration tables and the per-character conversion. Marks and
// the polytonic and presentation forms are resolved by the Unicode
// decomposition of utf8proc; only base letters are looked up here.
#include "analysis/Transliterate.h"

#include <utf8proc.h>

#include <array>
#include <cstdio>

#include "platform/cp437.h"
#include "records/WordRecord.h"

namespace numerika {

namespace {

// Converts typed text one code point at a time. transliterate decodes the UTF-8 and hands each
// code point to transliteratecodepoint, which drops marks, passes characters outside both scripts
// through code page 437 and checks the rest against the word's language. What remains goes to
// nativeletter, which decomposes it and looks up each part with baseunit. A refusal travels back
// up as a Transliteration with ok false, and transliterate adds the position. The functions share
// only the constant tables.
enum class Script { None, Hebrew, Greek };

// א (U+05D0) to ת (U+05EA), finals beside their letters.
constexpr std::array<std::string_view, 27> hebrewunits = {
    "A", "B", "G", "D", "H", "V", "Z", "Ch", "T", "I", "K", "K", "L", "M",
    "M", "N", "N", "S", "O", "P", "P", "Tz", "Tz", "Q", "R", "Sh", "Th"};

// Α (U+0391) to Ω (U+03A9); the small letters stand 0x20 higher, and the
// unassigned capital slot U+03A2 lines up with final sigma ς (U+03C2).
constexpr std::array<std::string_view, 25> greekunits = {
    "A", "B", "G", "D", "E", "Z", "Et", "Th", "I", "K", "L", "M", "N",
    "X", "O", "P", "R", "S", "S", "T", "U", "Ph", "Ch", "Ps", "Om"};

// Tests whole blocks, presentation forms and polytonic letters included, so marks and punctuation
// in them have a script too. Callers ask ismark first where a mark must not count.
Script scriptof(char32_t c) {
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return Script::Hebrew;
    if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)) return Script::Greek;
    return Script::None;
}

// Points, accents, breathings and spacing accent signs: nothing to type.
bool ismark(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
            return true;
        // Spacing signs count as marks only inside the two scripts. Without that test a typed ^ or
        // `, which Unicode also puts in category Sk, would vanish instead of passing through.
        case UTF8PROC_CATEGORY_SK:
        case UTF8PROC_CATEGORY_LM:
            return scriptof(c) != Script::None;
        default:
            return false;
    }
}

// The unit of a base letter (after decomposition), or an empty view.
std::string_view baseunit(char32_t c) {
    // The range tests keep each index inside its table: ת gives 0x05EA - 0x05D0 = 26, the last of
    // 27 units, and η gives 0x03B7 - 0x03B1 = 6, "Et".
    if (c >= 0x05D0 && c <= 0x05EA) return hebrewunits[c - 0x05D0];
    if (c >= 0x0391 && c <= 0x03A9) return greekunits[c - 0x0391];
    if (c >= 0x03B1 && c <= 0x03C9) return greekunits[c - 0x03B1];
    switch (c) {
        case 0x05BE: return "-";   // maqaf
        case 0x05C0: return "|";   // paseq
        case 0x05C3: return ":";   // sof pasuq
        case 0x05F3: return "'";   // geresh
        case 0x05F4: return "\"";  // gershayim
        case 0x05F0: return "VV";  // the Yiddish ligatures
        case 0x05F1: return "VI";
        case 0x05F2: return "II";
        case 0x03DA: case 0x03DB:  // stigma
        case 0x03DC: case 0x03DD:  // digamma
        case 0x0376: case 0x0377:  // Pamphylian digamma
            return "F";
        case 0x03DE: case 0x03DF:  // koppa
        case 0x03D8: case 0x03D9:  // archaic koppa
            return "Q";
        case 0x037B: case 0x037C: case 0x037D:  // reversed lunate sigmas
        case 0x03FD: case 0x03FE: case 0x03FF:
            return "S";
        default:
            return {};
    }
}

std::string codepointname(char32_t c) {
    // Room for "U+", at most eight hex digits and the closing zero. Short codes are padded to four
    // digits, as in U+05D0.
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(c));
    return buffer.data();
}

// text stays empty and errorat 0; only transliterate knows the position and the units gathered
// before.
Transliteration refusal(std::string error) {
    Transliteration t;
    t.ok = false;
    t.error = std::move(error);
    return t;
}

Transliteration nativeletter(char32_t c, Script script, Sampi sampi) {
    const char* const scriptname = script == Script::Hebrew ? "Hebrew" : "Greek";
    // Decided before the decomposition, because baseunit has no entry for these four and the
    // caller's choice would otherwise never be asked.
    if (c == 0x03E0 || c == 0x03E1 || c == 0x0372 || c == 0x0373) {  // sampi, archaic sampi
        if (sampi == Sampi::Refused) return refusal("Sampi has no letter in the Greek transliteration.");
        Transliteration t;
        t.text = "Ss";
        return t;
    }
    std::array<utf8proc_int32_t, 8> parts{};
    int boundclass = 0;
    // COMPAT splits ligatures and STRIPMARK removes the accents that decomposition sets free:
    // U+FB4F becomes alef and lamed, giving "AL", and ᾷ becomes a bare α, giving "A". An accent
    // left among the parts would have no unit and get the whole letter refused.
    const auto count = utf8proc_decompose_char(
        static_cast<utf8proc_int32_t>(c), parts.data(), static_cast<utf8proc_ssize_t>(parts.size()),
        static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_STRIPMARK),
        &boundclass);
    Transliteration t;
    // utf8proc returns a negative number on an error and the size it needs when the buffer is too
    // small; in both cases parts must not be read.
    if (count < 0 || count > static_cast<utf8proc_ssize_t>(parts.size()))
        return refusal(codepointname(c) + " cannot be typed in a word.");
    for (utf8proc_ssize_t i = 0; i < count; ++i) {
        const auto part = static_cast<char32_t>(parts[static_cast<std::size_t>(i)]);
        // The unit is looked up before the code page, since code page 437 has a few Greek letters
        // of its own, such as α and π, which would otherwise come out as single glyph bytes.
        if (const auto unit = baseunit(part); !unit.empty()) {
            t.text += unit;
        } else if (const auto code = cp437::fromunicode(part); code && part >= 0x20) {
            t.text += static_cast<char>(*code);  // ano teleia, Greek question mark
        } else {
            // One part without a counterpart refuses the whole code point; units already gathered
            // from its other parts are dropped with t.
            return refusal(codepointname(c) + " has no letter in the " + scriptname +
                           " transliteration.");
        }
    }
    return t;
}

}  // namespace

Transliteration transliteratecodepoint(char32_t c, std::int16_t language, Sampi sampi) {
    // Comes before the script and language checks, so a stray point or accent is dropped in a word
    // of any language, even an Enochian one.
    if (ismark(c)) return {};
    const Script script = scriptof(c);
    if (script == Script::None) {
        // Codes below 32 are the control range, whatever glyph stands for them.
        const auto code = cp437::fromunicode(c);
        if (!code || *code < 32) return refusal(codepointname(c) + " cannot be typed in a word.");
        Transliteration t;
        t.text.assign(1, static_cast<char>(*code));
        return t;
    }
    if (language == LanguageCode::Enochian)
        return refusal("An Enochian word is typed in Latin letters.");
    if (language == LanguageCode::Hebrew && script == Script::Greek)
        return refusal("A Greek letter cannot be typed in a Hebrew word.");
    if (language == LanguageCode::Greek && script == Script::Hebrew)
        return refusal("A Hebrew letter cannot be typed in a Greek word.");
    // Here the language accepts the script, or lies outside 1..3 and accepts both. script now only
    // words the error message.
    return nativeletter(c, script, sampi);
}

Transliteration transliterate(std::string_view utf8, std::int16_t language) {
    Transliteration result;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    std::size_t offset = 0;
    // offset counts bytes and index code points: in "אב" the second letter has offset 2 and index
    // 1, and index is what errorat reports.
    for (std::size_t index = 0; offset < utf8.size(); ++index) {
        utf8proc_int32_t c = 0;
        const auto length = utf8proc_iterate(bytes + offset, static_cast<utf8proc_ssize_t>(utf8.size() - offset), &c);
        // sampi is left at its default, so a whole word containing it is refused.
        Transliteration one = length > 0 ? transliteratecodepoint(static_cast<char32_t>(c), language)
                                         : refusal("The text is not valid UTF-8.");
        // Returns before offset moves: for invalid UTF-8 length is negative and would wrap when
        // cast to size_t.
        if (!one.ok) {
            result.ok = false;
            result.error = std::move(one.error);
            result.errorat = index;
            return result;
        }
        result.text += one.text;
        offset += static_cast<std::size_t>(length);
    }
    return result;
}

std::optional<std::int16_t> nativelanguage(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    for (std::size_t offset = 0; offset < utf8.size();) {
        utf8proc_int32_t c = 0;
        const auto length = utf8proc_iterate(bytes + offset, static_cast<utf8proc_ssize_t>(utf8.size() - offset), &c);
        // Invalid UTF-8 ends the search without an answer, but a letter before it has already
        // decided.
        if (length <= 0) return std::nullopt;
        // Marks are passed over although scriptof gives them a script, so a loose accent does not
        // settle the language.
        const Script script = ismark(static_cast<char32_t>(c)) ? Script::None : scriptof(static_cast<char32_t>(c));
        if (script == Script::Hebrew) return LanguageCode::Hebrew;
        if (script == Script::Greek) return LanguageCode::Greek;
        offset += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace numerika
