// Splitting a text into words and the letters that count: the tables of
// the Latin units, the forms of Hebrew letters typed in their own script,
// and the text typed by the user turned into code page 437.
#include <utf8proc.h>

#include <array>

#include "analysis/CountingMethods.h"
#include "analysis/Transliterate.h"
#include "analysis/lettersplit.h"

namespace numerika::lettersplit {

namespace {

// Turns typed text into counted words of letter indexes. unitsof supplies each language's table of
// Latin spellings; counttext brings UTF-8 to those spellings, with a Form for each byte once the
// text goes beyond ASCII, while countcp437 takes its bytes as they are. Both hand the bytes to
// split, which gathers each word's letters through walk. An index is a place in its language's
// letter order, so the numbers here must agree with lettername and with the value tables.
LatinUnits hebrewunits() {
    LatinUnits u;
    const std::pair<char, std::uint8_t> singles[] = {
        {'A', 0},   {'B', 1},  {'G', 2},  {'D', 3},  {'H', 4},   {'V', 5},   {'U', 5},  {'Z', 6},
        {'T', 8},   {'I', 9},  {'Y', 9},  {'J', 9},  {'C', Kaf}, {'K', Kaf}, {'L', 12}, {'M', Mem},
        {'N', Nun}, {'S', 17}, {'O', 18}, {'P', Pe}, {'Q', 23},  {'R', 24}};
    for (const auto& [c, l] : singles) u.letter(c, l);
    u.digraph('C', 'h', 7);
    u.digraph('P', 'h', Pe);
    u.digraph('T', 'z', Tsadi);
    u.digraph('S', 'h', 25);
    u.digraph('T', 'h', 26);
    return u;
}

LatinUnits greekunits() {
    LatinUnits u;
    // C has no entry alone and counts only in Ch (21), while T is 18 alone and 7 in Th.
    const std::pair<char, std::uint8_t> singles[] = {
        {'A', 0},  {'B', 1},  {'G', 2},  {'D', 3},  {'E', 4},  {'Z', 5},  {'I', 8},  {'K', 9},  {'L', 10}, {'M', 11},
        {'N', 12}, {'X', 13}, {'O', 14}, {'P', 15}, {'R', 16}, {'S', 17}, {'T', 18}, {'U', 19}, {'F', 24}, {'Q', 25}};
    for (const auto& [c, l] : singles) u.letter(c, l);
    u.digraph('E', 't', 6);
    u.digraph('T', 'h', 7);
    u.digraph('P', 'h', 20);
    u.digraph('C', 'h', 21);
    u.digraph('P', 's', 22);
    u.digraph('O', 'm', 23);
    return u;
}

LatinUnits enochianunits() {
    LatinUnits u;
    constexpr std::string_view order = "BCKGDFAEMIYHLPQNXORZVUST";
    // The place in the string is the index: B 0, C 1, T 23. lettername holds the same string, and
    // the two must stay alike.
    for (std::size_t i = 0; i < order.size(); ++i) u.letter(order[i], static_cast<std::uint8_t>(i));
    return u;
}

}  // namespace

const LatinUnits& unitsof(std::int16_t language) {
    // Made once and kept for the run, so a MethodPlan can hold a pointer to one.
    static const LatinUnits hebrew = hebrewunits(), greek = greekunits(), enochian = enochianunits();
    if (language == LanguageCode::Greek) return greek;
    if (language == LanguageCode::Enochian) return enochian;
    return hebrew;
}

namespace {

// The words and their letters, kept.
void split(CountedText& out, std::string_view text, std::span<const Form> forms) {
    // w gathers letters until walk reports the word's end, then is moved out and replaced, since a
    // moved-from word has no state to rely on. A word without letters is kept as well; wordcount
    // leaves it out later.
    CountedWord w;
    walk(
        text, out.language, forms, [&](std::uint8_t l) { w.letters.push_back(l); },
        [&](std::size_t start, std::size_t end) {
            w.transliteration.assign(text.substr(start, end - start));
            out.words.push_back(std::move(w));
            w = CountedWord{};
        });
}

// The form of a Hebrew letter as typed (presentation forms by their base
// letter), Unknown for anything else.
Form formof(char32_t c) {
    utf8proc_int32_t base = static_cast<utf8proc_int32_t>(c);
    if (c >= 0xFB1D && c <= 0xFB4F) {
        std::array<utf8proc_int32_t, 4> parts{};
        int boundclass = 0;
        const auto n = utf8proc_decompose_char(base, parts.data(), static_cast<utf8proc_ssize_t>(parts.size()),
                                               UTF8PROC_DECOMPOSE, &boundclass);
        // A count above the array's size means the parts did not fit. Otherwise the first part is
        // the letter and the rest are its marks: U+FB3A gives U+05DA and a dagesh, so it is Final.
        if (n < 1 || n > static_cast<utf8proc_ssize_t>(parts.size())) return Form::Unknown;
        base = parts[0];
    }
    // The five finals lie inside the range of the regular letters, so they must be picked out
    // first.
    switch (base) {
        case 0x05DA:
        case 0x05DD:
        case 0x05DF:
        case 0x05E3:
        case 0x05E5: return Form::Final;
        default: return base >= 0x05D0 && base <= 0x05EA ? Form::Regular : Form::Unknown;
    }
}

bool asciionly(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

}  // namespace numerika::lettersplit

namespace numerika {

using namespace lettersplit;

CountedText countcp437(std::string_view text, std::int16_t language) {
    CountedText out;
    out.language = language >= 1 && language <= 3 ? language : LanguageCode::Hebrew;
    out.transliteration = text;
    // No forms are passed: the bytes carry no record of the script they were typed in.
    split(out, text, {});
    return out;
}

CountedText counttext(std::string_view utf8, std::optional<std::int16_t> language) {
    CountedText out;
    // A language given by the caller wins, then the one found in the text, then Hebrew.
    out.language = language.value_or(nativelanguage(utf8).value_or(LanguageCode::Hebrew));
    if (out.language < 1 || out.language > 3) out.language = LanguageCode::Hebrew;
    std::string bytes;
    std::vector<Form> forms;
    if (asciionly(utf8)) {
        // Latin letters and punctuation; control characters only as blanks.
        for (const char c : utf8) bytes += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    } else {
        const auto* data = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
        // offset counts bytes and index counts characters, so an error names the place the user
        // sees, from 1.
        for (std::size_t offset = 0, index = 0; offset < utf8.size(); ++index) {
            utf8proc_int32_t c = 0;
            const auto length =
                utf8proc_iterate(data + offset, static_cast<utf8proc_ssize_t>(utf8.size() - offset), &c);
            if (length <= 0) {
                out.ok = false;
                out.error = "The text is not valid UTF-8.";
                return out;
            }
            offset += static_cast<std::size_t>(length);
            const auto cp = static_cast<char32_t>(c);
            if (cp < 0x20 || utf8proc_category(c) == UTF8PROC_CATEGORY_ZS) {  // any blank or line break
                bytes += ' ';
                forms.push_back(Form::Unknown);
                continue;
            }
            const Transliteration t = transliteratecodepoint(cp, out.language, Sampi::Kept);
            if (!t.ok) {
                out.ok = false;
                out.error = t.error + " (character " + std::to_string(index + 1) + ")";
                return out;
            }
            const Form form = formof(cp);
            // forms must keep one entry for each byte of bytes. A letter spelled with two bytes
            // puts its form on the first and Unknown on the second.
            for (std::size_t k = 0; k < t.text.size(); ++k) forms.push_back(k == 0 ? form : Form::Unknown);
            bytes += t.text;
        }
    }
    // split reads bytes, so it must run before they are moved away.
    split(out, bytes, forms);
    out.transliteration = std::move(bytes);
    return out;
}

}  // namespace numerika
