// sinletters and DefinitionMender.
#include "lexicon/CleanText.h"

#include <cctype>

namespace numerika {

namespace {

// The UTF-8 forms of the omegas the module writes for sin: ω ώ ὠ..ὧ ὼ ώ ῲ..ῷ
// (lower case) and Ω Ώ (capitals). Gives the byte length matched, 0 if none.
std::size_t omegaat(std::string_view s, std::size_t i, bool& capital) {
    const auto b = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    capital = false;
    if (b(0) == 0xCF && (b(1) == 0x89 || b(1) == 0x8E)) return 2;  // ω U+03C9, ώ U+03CE
    if (b(0) == 0xCE && (b(1) == 0xA9 || b(1) == 0x8F)) return capital = true, 2;  // Ω U+03A9, Ώ U+038F
    if (b(0) == 0xE1 && b(1) == 0xBD && b(2) >= 0xA0 && b(2) <= 0xA7) return 3;  // ὠ..ὧ U+1F60..67
    if (b(0) == 0xE1 && b(1) == 0xBD && (b(2) == 0xBC || b(2) == 0xBD)) return 3;  // ὼ ώ U+1F7C..7D
    if (b(0) == 0xE1 && b(1) == 0xBF && b(2) >= 0xB2 && b(2) <= 0xB7) return 3;  // ῲ..ῷ U+1FF2..F7
    return 0;
}

bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string sinletters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        bool capital = false;
        if (const std::size_t n = omegaat(utf8, i, capital)) {
            out += capital ? 'S' : 's';
            i += n;
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

std::string DefinitionMender::mend(std::string_view utf8) {
    const std::string text = sinletters(utf8);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (closing_) {
            closing_ = false;
            // The comma a "}" stands for, unless punctuation follows it
            // anyway; after a closing quote or parenthesis it goes behind it.
            if (c == '"' || c == ')') {
                out += c;
                out += ',';
                continue;
            }
            if (c != ',' && c != ';' && c != ':' && c != '.' && c != '}' && c != ']') out += ',';
        }
        if (c == '{') continue;
        if (c == '}') {
            closing_ = true;
            continue;
        }
        // "woman6": a single digit glued to a lower-case word is a comma.
        const char before = out.empty() ? last_ : out.back();
        if (c >= '0' && c <= '9' && lower(before) && (i + 1 >= text.size() || !alnum(text[i + 1]))) {
            out += ',';
            continue;
        }
        // "father´ s" is "father's" (´ is U+00B4, bytes C2 B4).
        if (c == '\xC2' && i + 3 < text.size() + 0 && text[i + 1] == '\xB4' && text[i + 2] == ' ' && text[i + 3] == 's' &&
            (i + 4 >= text.size() || !alnum(text[i + 4]))) {
            out += "'s";
            i += 3;
            continue;
        }
        out += c;
    }
    if (!out.empty()) last_ = out.back();
    return out;
}

}  // namespace numerika
