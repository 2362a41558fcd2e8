// glossof: the three steps of the rule in Meaning.h.
#include "lexicon/Meaning.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "lexicon/FoldText.h"
#include "records/WordRecord.h"

namespace numerika {

namespace {

bool ingloss(const TeiPiece& p) { return p.definition && !p.derivation; }

bool hasletter(std::string_view s) {
    for (const char c : s)
        if (std::isalpha(static_cast<unsigned char>(c))) return true;
    return false;
}

bool edgepunctuation(char c) { return c == ' ' || std::ispunct(static_cast<unsigned char>(c)); }

// Surrounding blanks and punctuation removed; an opening parenthesis in
// front and a closing one at the end stay with the words they enclose.
std::string trimpunctuation(std::string s) {
    std::size_t first = 0;
    while (first < s.size() && edgepunctuation(s[first]) && s[first] != '(') ++first;
    std::size_t last = s.size();
    while (last > first && edgepunctuation(s[last - 1]) && s[last - 1] != ')') --last;
    return s.substr(first, last - first);
}

// Words that say nothing at the end of a gloss ("HOUSE OF" is "HOUSE").
bool weakword(std::string_view w) {
    for (const std::string_view weak : {"A", "AN", "THE", "OF", "TO", "IN", "ON", "AT", "BY", "FOR", "WITH", "FROM",
                                        "AND", "OR", "AS", "THAT", "IS"})
        if (w == weak) return true;
    return false;
}

// Usage labels that open a definition's phrases without being a rendering.
bool label(std::string_view s) {
    for (const std::string_view l : {"PROPERLY", "FIGURATIVELY", "LITERALLY", "SPECIALLY", "ESPECIALLY", "GENERALLY",
                                     "ABSTRACTLY", "CONCRETELY", "INTENSIVELY", "ADVERBIALLY", "PRIMARILY",
                                     "USUALLY", "PERHAPS", "APPARENTLY", "BY IMPLICATION", "BY EXTENSION",
                                     "BY ANALOGY", "BY HEBRAISM"})
        if (s == l) return true;
    return false;
}

bool article(std::string_view w) { return w == "A" || w == "AN" || w == "THE"; }

// s without a leading article and trailing weak words.
std::string dropweakwords(std::string s) {
    for (;;) {
        s = trimpunctuation(s);
        const std::size_t blank = s.find(' ');
        if (blank == std::string::npos || !article(std::string_view(s).substr(0, blank))) break;
        s.erase(0, blank + 1);
    }
    for (;;) {
        s = trimpunctuation(s);
        const std::size_t blank = s.rfind(' ');
        const std::string_view last = blank == std::string::npos ? std::string_view(s) : std::string_view(s).substr(blank + 1);
        if (!weakword(last)) return s;
        s.resize(blank == std::string::npos ? 0 : blank);
    }
}

std::string finished(std::string_view text) {
    std::string folded = foldtext(text, Fold::Ascii);
    std::erase(folded, '"');
    std::string s = dropweakwords(uppercase(tidytext(folded)));
    if (s.size() > GlossWidth) {
        const std::size_t blank = s.rfind(' ', GlossWidth);
        s.resize(blank == std::string::npos || blank == 0 ? GlossWidth : blank);
        s = dropweakwords(s);
    }
    return s;
}

bool usable(const std::string& s) { return hasletter(s) && !label(s); }

// The emphasised renderings outside parentheses; those with nothing but
// blanks and parenthesised asides between them taken together ("be
// (causatively make) long" gives "be long").
std::vector<std::string> renderings(const std::vector<TeiPiece>& body) {
    std::vector<std::string> out;
    bool joining = false;
    int depth = 0;
    for (const TeiPiece& p : body) {
        if (!ingloss(p)) continue;
        if (p.kind == TeiPiece::Kind::Emphasis && depth == 0) {
            if (joining)
                out.back() += " " + p.text;
            else
                out.push_back(p.text);
            joining = true;
            continue;
        }
        for (const char c : p.text) {
            if (c == '(')
                ++depth;
            else if (c == ')' && depth > 0)
                --depth;
            else if (depth == 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n')
                joining = false;
        }
    }
    return out;
}

struct Phrase {
    std::string text;
    bool reference = false;
};

// The gloss text cut into phrases at the separators outside parentheses,
// the parenthesised text left out.
std::vector<Phrase> phrases(const std::vector<TeiPiece>& body) {
    std::vector<Phrase> out(1);
    int depth = 0;
    for (const TeiPiece& p : body) {
        if (!ingloss(p)) continue;
        if (p.kind == TeiPiece::Kind::Reference) {
            if (depth == 0) {
                out.back().text += p.text;
                out.back().reference = true;
            }
            continue;
        }
        const std::string& t = p.text;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth > 0) --depth;
            } else if (depth > 0) {
                // an aside
            } else if (c == ',' || c == ';' || c == ':' || c == '.' || c == '!' || c == '?' ||
                       (c == '-' && i + 1 < t.size() && t[i + 1] == '-') ||
                       (c == '-' && i > 0 && t[i - 1] == ' ' && i + 1 < t.size() && t[i + 1] == ' ')) {
                out.emplace_back();
            } else {
                out.back().text += c;
            }
        }
    }
    return out;
}

}  // namespace

std::string glossof(const TeiEntry& entry) {
    for (const std::string& r : renderings(entry.body)) {
        std::string s = finished(r);
        if (usable(s)) return s;
    }
    for (const Phrase& phrase : phrases(entry.body)) {
        if (phrase.reference) continue;
        std::string s = finished(phrase.text);
        if (usable(s)) return s;
    }
    std::string whole;
    for (const TeiPiece& p : entry.body)
        if (ingloss(p)) whole += p.text;
    std::string s = finished(whole);
    return hasletter(s) ? s : std::string();
}

}  // namespace numerika
