// Splitting a text into words and the letters that count. The Latin units
// are formed as the stored values form them (a capital with a following
// character of code 97 or more is a two-letter unit or nothing), one
// character looked ahead, through a table from character to letter built
// once per language.
#include <utf8proc.h>

#include <array>

#include "analysis/CountingMethods.h"
#include "analysis/Transliterate.h"

namespace numerika {

namespace {

constexpr std::uint8_t None = 0xFF;

// Hebrew letter numbers (see CountingMethods.h) of the letters with a final form.
constexpr std::uint8_t Kaf = 11, Mem = 14, Nun = 16, Pe = 20, Tsadi = 22;

struct LatinUnits {
    std::array<std::uint8_t, 256> single{};
    // Up to two pairs begin with the same capital ("Th", "Tz").
    std::array<std::array<char, 2>, 256> second{};
    std::array<std::array<std::uint8_t, 2>, 256> pair{};

    LatinUnits() {
        single.fill(None);
        for (auto& p : pair) p.fill(None);
    }
    void letter(char c, std::uint8_t l) { single[static_cast<unsigned char>(c)] = l; }
    void digraph(char a, char b, std::uint8_t l) {
        const auto k = static_cast<unsigned char>(a);
        const std::size_t at = pair[k][0] == None ? 0 : 1;
        second[k][at] = b;
        pair[k][at] = l;
    }
    std::uint8_t digraphof(char a, char b) const {
        const auto k = static_cast<unsigned char>(a);
        for (std::size_t at = 0; at < 2; ++at)
            if (pair[k][at] != None && second[k][at] == b) return pair[k][at];
        return None;
    }
};

LatinUnits hebrewunits() {
    LatinUnits u;
    const std::pair<char, std::uint8_t> singles[] = {
        {'A', 0},  {'B', 1},  {'G', 2},  {'D', 3},  {'H', 4},  {'V', 5},  {'U', 5},  {'Z', 6},
        {'T', 8},  {'I', 9},  {'Y', 9},  {'J', 9},  {'C', Kaf}, {'K', Kaf}, {'L', 12}, {'M', Mem},
        {'N', Nun}, {'S', 17}, {'O', 18}, {'P', Pe}, {'Q', 23}, {'R', 24}};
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
    for (std::size_t i = 0; i < order.size(); ++i) u.letter(order[i], static_cast<std::uint8_t>(i));
    return u;
}

const LatinUnits& unitsof(std::int16_t language) {
    static const LatinUnits hebrew = hebrewunits(), greek = greekunits(), enochian = enochianunits();
    if (language == LanguageCode::Greek) return greek;
    if (language == LanguageCode::Enochian) return enochian;
    return hebrew;
}

// The final form of a Hebrew letter, or the letter itself.
std::uint8_t finalform(std::uint8_t l) {
    switch (l) {
        case Kaf: case Mem: case Nun: case Pe: case Tsadi: return static_cast<std::uint8_t>(l - 1);
        default: return l;
    }
}

// Characters that end a word: blanks and the punctuation of a verse
// (maqaf and paseq as transliterated, sof pasuq as ":", the Greek raised
// dot as code page 437's middle dot). Quote marks stand for geresh and
// gershayim and split nothing.
bool separates(unsigned char c) {
    switch (c) {
        case ' ': case '\t': case '\n': case '\r': case '\v': case '\f':
        case '-': case '|': case ':': case ';': case ',': case '.': case '!': case '?':
        case '(': case ')': case '[': case ']': case '{': case '}': case '/':
        case 0xFA:  // middle dot
            return true;
        default:
            return false;
    }
}

// A word's form marks: at a byte where a Hebrew letter typed in its own
// script begins, whether it was written in its final form.
enum class Form : std::uint8_t { Unknown, Regular, Final };

void addword(CountedText& out, std::string word, const std::vector<Form>& forms) {
    CountedWord w;
    const LatinUnits& u = unitsof(out.language);
    const bool pairs = out.language != LanguageCode::Enochian;
    const std::size_t n = word.size();
    w.letters.reserve(n);
    std::size_t lastat = 0;  // where the last letter's unit starts
    for (std::size_t i = 0; i < n;) {
        std::uint8_t l = None;
        const std::size_t at = i;
        if (pairs && i + 1 < n && static_cast<unsigned char>(word[i + 1]) >= 97) {
            // A second character of code 97 or more begins no unit itself,
            // so the scan goes on after it.
            l = u.digraphof(word[i], word[i + 1]);
            i += 2;
        } else {
            l = u.single[static_cast<unsigned char>(word[i])];
            ++i;
        }
        if (l == None) continue;
        if (out.language == LanguageCode::Hebrew && at < forms.size() && forms[at] == Form::Final) l = finalform(l);
        w.letters.push_back(l);
        lastat = at;
    }
    // The last letter takes its final form, unless its own script wrote it otherwise.
    if (out.language == LanguageCode::Hebrew && !w.letters.empty() &&
        (lastat >= forms.size() || forms[lastat] == Form::Unknown))
        w.letters.back() = finalform(w.letters.back());
    w.transliteration = std::move(word);
    out.words.push_back(std::move(w));
}

// Splits code page 437 text at the separators; forms run beside the text.
void splitcp437(CountedText& out, std::string_view text, const std::vector<Form>& forms) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !separates(static_cast<unsigned char>(text[i]))) continue;
        if (i > start) {
            std::vector<Form> wordforms;
            if (!forms.empty()) wordforms.assign(forms.begin() + static_cast<std::ptrdiff_t>(start),
                                                 forms.begin() + static_cast<std::ptrdiff_t>(i));
            addword(out, std::string(text.substr(start, i - start)), wordforms);
        }
        start = i + 1;
    }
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
        if (n < 1 || n > static_cast<utf8proc_ssize_t>(parts.size())) return Form::Unknown;
        base = parts[0];
    }
    switch (base) {
        case 0x05DA: case 0x05DD: case 0x05DF: case 0x05E3: case 0x05E5: return Form::Final;
        default: return base >= 0x05D0 && base <= 0x05EA ? Form::Regular : Form::Unknown;
    }
}

bool asciionly(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

bool separatesword(unsigned char c) { return separates(c); }

CountedText countcp437(std::string_view text, std::int16_t language) {
    CountedText out;
    out.language = language >= 1 && language <= 3 ? language : LanguageCode::Hebrew;
    out.transliteration = text;
    splitcp437(out, text, {});
    return out;
}

CountedText counttext(std::string_view utf8, std::optional<std::int16_t> language) {
    CountedText out;
    out.language = language.value_or(nativelanguage(utf8).value_or(LanguageCode::Hebrew));
    if (out.language < 1 || out.language > 3) out.language = LanguageCode::Hebrew;
    std::string bytes;
    std::vector<Form> forms;
    if (asciionly(utf8)) {
        // Latin letters and punctuation; control characters only as blanks.
        for (const char c : utf8)
            bytes += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    } else {
        const auto* data = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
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
            const Transliteration t = transliteratecodepoint(cp, out.language);
            if (!t.ok) {
                out.ok = false;
                out.error = t.error + " (character " + std::to_string(index + 1) + ")";
                return out;
            }
            const Form form = formof(cp);
            for (std::size_t k = 0; k < t.text.size(); ++k) forms.push_back(k == 0 ? form : Form::Unknown);
            bytes += t.text;
        }
    }
    splitcp437(out, bytes, forms);
    out.transliteration = std::move(bytes);
    return out;
}

}  // namespace numerika
