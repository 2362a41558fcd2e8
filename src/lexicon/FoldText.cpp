// foldtext and tidytext.
#include "lexicon/FoldText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <utf8proc.h>

#include "records/WordRecord.h"
#include "analysis/Transliterate.h"
#include "platform/cp437.h"

namespace numerika {

namespace {

using Bytes = const utf8proc_uint8_t*;

// Rewrites UTF-8 text in a smaller character set, walking it one code point at a time with
// utf8proc. foldtext composes the text first when it holds combining marks, then hands each code
// point to foldcodepoint, where the first treatment that applies decides what is appended.
// plainmarks and codepointat use the same walk on lemmas, while tidytext works on single bytes.
// Memory that utf8proc allocates must go back through free, which is what the deleter is for.
struct FreeDeleter {
    void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};
using Owned = std::unique_ptr<utf8proc_uint8_t, FreeDeleter>;

// Covers the main Hebrew and Greek blocks and their precomposed forms. The 0 for everything else
// lets foldcodepoint use the result directly as a condition.
std::int16_t scriptof(char32_t c) {
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return LanguageCode::Hebrew;
    if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF)) return LanguageCode::Greek;
    return 0;
}

// Typographic marks that have a plain form.
const char* plainmark(char32_t c) {
    switch (c) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
        case 0x02BB: case 0x02BC: case 0x02BD: case 0x02B9: case 0x00B4: case 0x0060:
            return "'";
        case 0x201C: case 0x201D: case 0x201E: case 0x2033:
            return "\"";
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
            return "-";
        case 0x2026:
            return "...";
        default:
            return nullptr;
    }
}

// Ligatures, which have no decomposition to fall back on.
const char* spelledout(char32_t c) {
    switch (c) {
        case 0x00E6: return "ae";
        case 0x00C6: return "AE";
        case 0x0153: return "oe";
        case 0x0152: return "OE";
        case 0x00DF: return "ss";
        default: return nullptr;
    }
}

// The glyphs of codes 1..31 and 127 (smileys, arrows) are not taken: those
// codes are control characters to every other reader of the text.
bool fits(char32_t c, Fold fold) {
    // ASCII control characters pass here as well, so callers have to deal with them before asking.
    if (c < 0x80) return true;
    if (fold != Fold::Cp437) return false;
    const auto code = cp437::fromunicode(c);
    return code && *code >= 0x20 && *code != 0x7F;
}

// c must have passed fits: above ASCII the lookup result is used without a test for a missing
// code.
void appendchar(std::string& out, char32_t c) {
    if (c < 0x80)
        out += static_cast<char>(c);
    else
        out += static_cast<char>(*cp437::fromunicode(c));
}

// c without its accents, each remaining character that fits; "" if none.
std::string stripped(char32_t c, Fold fold) {
    utf8proc_int32_t buffer[8];
    // Decomposing splits a letter from its accents and STRIPMARK drops them: ĕ becomes e and a
    // breve, and only e is left. COMPAT also opens up forms such as the single-character fi
    // ligature, which gives "fi".
    int options = UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK | UTF8PROC_COMPAT;
    const utf8proc_ssize_t n =
        utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), buffer, 8, static_cast<utf8proc_option_t>(options), nullptr);
    std::string out;
    // A negative n is an error. An n above 8 is the room the result would have needed, so the
    // buffer does not hold all of it and is not read.
    if (n < 0 || n > 8) return out;
    for (utf8proc_ssize_t i = 0; i < n; ++i) {
        const auto d = static_cast<char32_t>(buffer[i]);
        if (d >= 0x20 && fits(d, fold)) appendchar(out, d);
    }
    return out;
}

bool ismark(char32_t c) {
    const utf8proc_category_t cat = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return cat == UTF8PROC_CATEGORY_MN || cat == UTF8PROC_CATEGORY_MC || cat == UTF8PROC_CATEGORY_ME;
}

// The order of the tests matters. Greek letters must reach the transliteration before fits, since
// code page 437 has glyphs such as α that would otherwise be kept. plainmark must also come before
// fits, because a grave accent is ASCII and would pass unchanged. fits comes before spelledout, so
// æ stays one character for Cp437 and becomes "ae" only for Ascii.
void foldcodepoint(std::string& out, char32_t c, Fold fold) {
    // A no-break space becomes an ordinary blank because tidytext merges only ' '.
    if (c == '\t' || c == '\n' || c == '\r' || c == 0xA0) {
        out += ' ';
    } else if (c < 0x20 || c == 0x7F) {
        // control characters carry nothing to show
    } else if (const std::int16_t language = scriptof(c)) {
        const Transliteration t = transliteratecodepoint(c, language);
        out += t.ok ? t.text : "?";
    } else if (const char* mark = plainmark(c)) {
        out += mark;
    } else if (fits(c, fold)) {
        appendchar(out, c);
    } else if (const char* spelled = spelledout(c)) {
        out += spelled;
    } else if (ismark(c)) {
        // an accent left over after composition
    } else {
        const std::string s = stripped(c, fold);
        out += s.empty() ? "?" : s;
    }
}

// True when utf8 holds a combining diacritic (U+0300..U+036F, lead byte
// 0xCC or 0xCD) that composition might join to the letter before it.
bool combines(std::string_view utf8) {
    // Looking at single bytes is enough: in valid UTF-8 these two values occur only as lead bytes.
    // 0xCD also begins a few characters past U+036F, which merely causes a composition that was
    // not needed.
    for (const char c : utf8)
        if (c == '\xCC' || c == '\xCD') return true;
    return false;
}

}  // namespace

std::string foldtext(std::string_view utf8, Fold fold) {
    std::string out;
    out.reserve(utf8.size());
    // Composed first, so é written as e + accent keeps its code page form.
    Owned composed;
    // utf8proc_NFC reads up to a terminating zero, which a string_view need not have, hence the
    // copy. For invalid UTF-8 it returns null, and the text is then folded as it came.
    if (combines(utf8)) composed.reset(utf8proc_NFC(reinterpret_cast<Bytes>(std::string(utf8).c_str())));
    const std::string_view text = composed ? std::string_view(reinterpret_cast<const char*>(composed.get())) : utf8;
    const auto* p = reinterpret_cast<Bytes>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t used = utf8proc_iterate(p, left, &c);
        if (used <= 0) {
            out += '?';
            // Stepping over one byte keeps the loop moving and lets the walk pick up again at the
            // next valid character.
            used = 1;
        } else {
            foldcodepoint(out, static_cast<char32_t>(c), fold);
        }
        p += used;
        left -= used;
    }
    return out;
}

std::string plainmarks(std::string_view utf8) {
    std::string out;
    const auto* p = reinterpret_cast<Bytes>(utf8.data());
    auto left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t c = 0;
        utf8proc_ssize_t used = utf8proc_iterate(p, left, &c);
        if (used <= 0) used = 1;  // left for the transliteration to refuse
        // Only characters of more than one byte are looked up, so an ASCII grave accent stays as
        // it is here although foldtext would change it. The test also keeps c from being used
        // after a failed read.
        if (const char* mark = used > 1 ? plainmark(static_cast<char32_t>(c)) : nullptr)
            out += mark;
        else
            out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(used));
        p += used;
        left -= used;
    }
    return out;
}

std::string codepointat(std::string_view utf8, std::size_t index) {
    const auto* p = reinterpret_cast<Bytes>(utf8.data());
    auto left = static_cast<utf8proc_ssize_t>(utf8.size());
    for (std::size_t i = 0; left > 0; ++i) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(p, left, &c);
        // Past invalid UTF-8 the count of code points would mean nothing, so the search ends
        // without a name.
        if (used <= 0) return {};
        if (i == index) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            return name;
        }
        p += used;
        left -= used;
    }
    return {};
}

std::string tidytext(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '{' || c == '}' || c == '[' || c == ']') continue;
        // Brackets are skipped before this test, so the blanks on either side of one meet: "a [ b"
        // gives "a b". Tabs and line breaks are not merged; foldtext has to turn them into blanks
        // first.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    // One pop is enough, since the loop never lets two blanks follow each other.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace numerika
