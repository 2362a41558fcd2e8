// meaningof: the rule of Meaning.h over the definition's text.
#include "lexicon/Meaning.h"

#include <cctype>
#include <optional>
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

// Usage labels that open a clause or stand alone without being a sense.
constexpr std::string_view Labels[] = {
    "properly",   "literally",    "figuratively", "specifically", "specially",    "especially", "generally",
    "abstractly", "concretely",   "intensively",  "adverbially",  "primarily",    "usually",    "perhaps",
    "apparently", "by implication", "by extension", "by analogy", "by hebraism", "used as", "also",       "hence",
    "i.e.",       "that is",      "e.g.",         "causatively",  "collectively", "reflexively", "transitively"};

bool article(std::string_view w) { return w == "A" || w == "AN" || w == "THE"; }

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

std::string lowered(std::string_view s) {
    // ASCII only: the text is UTF-8, and only ASCII words are looked for.
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool usable(const std::string& s) {
    if (!hasletter(s) || s == "SAME" || s == "ETC" || s == "I" || s == "E" || s == "IE" || s == "EG") return false;
    const std::string l = lowered(s);
    for (const std::string_view label : Labels)
        if (l == label) return false;
    return true;
}

// The definition's text outside parentheses, each byte marked as
// emphasised or part of a reference.
struct Flat {
    std::string text;
    std::vector<std::uint8_t> marks;
    static constexpr std::uint8_t Emphasis = 1, Reference = 2;

    void add(std::string_view s, std::uint8_t mark) {
        text += s;
        marks.insert(marks.end(), s.size(), mark);
    }
    void add(char c, std::uint8_t mark) {
        text += c;
        marks.push_back(mark);
    }
    Flat slice(std::size_t from, std::size_t to) const {
        Flat f;
        to = std::min(to, text.size());
        if (from >= to) return f;
        f.text = text.substr(from, to - from);
        f.marks.assign(marks.begin() + static_cast<long>(from), marks.begin() + static_cast<long>(to));
        return f;
    }
    bool any(std::uint8_t mark) const {
        for (const std::uint8_t m : marks)
            if (m & mark) return true;
        return false;
    }
};

Flat flatten(const std::vector<TeiPiece>& body) {
    Flat f;
    std::size_t size = 0;
    for (const TeiPiece& p : body) size += p.text.size() + 2;
    f.text.reserve(size);
    f.marks.reserve(size);
    int depth = 0;
    bool inside = false;
    for (const TeiPiece& p : body) {
        if (!ingloss(p)) {
            inside = false;
            continue;
        }
        // A further definition starts a clause of its own.
        if (!inside && !f.text.empty()) f.add("; ", 0);
        inside = true;
        const std::uint8_t mark = p.kind == TeiPiece::Kind::Emphasis   ? Flat::Emphasis
                                  : p.kind == TeiPiece::Kind::Reference ? Flat::Reference
                                                                        : 0;
        if (p.kind == TeiPiece::Kind::Reference) {
            if (depth == 0) f.add(p.text, mark);
            continue;
        }
        for (const char c : p.text) {
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth > 0) --depth;
            } else if (depth == 0) {
                f.add(c, mark);
            }
        }
    }
    return f;
}

// Where the renderings begin: after a ":" followed by "-" or "--", the
// dashes and blanks skipped; npos when there are none.
std::size_t renderingsat(const std::string& t, std::size_t& colon) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != ':') continue;
        std::size_t j = i + 1;
        while (j < t.size() && t[j] == ' ') ++j;
        if (j < t.size() && t[j] == '-') {
            colon = i;
            while (j < t.size() && (t[j] == '-' || t[j] == ' ')) ++j;
            return j;
        }
    }
    colon = t.size();
    return std::string::npos;
}

std::vector<Flat> splitat(const Flat& f, char separator) {
    std::vector<Flat> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= f.text.size(); ++i) {
        if (i == f.text.size() || f.text[i] == separator) {
            out.push_back(f.slice(start, i));
            start = i + 1;
        }
    }
    return out;
}

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n,");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

bool startswithword(const std::string& lower, std::string_view prefix) {
    if (!lower.starts_with(prefix)) return false;
    return lower.size() == prefix.size() || !std::isalpha(static_cast<unsigned char>(lower[prefix.size()])) ||
           prefix.back() == ' ';
}

// Clauses that tell where the word comes from rather than what it is.
bool derivation(const Flat& clause, bool marked) {
    const std::string l = lowered(trimmed(clause.text));
    if (!hasletter(l)) return true;  // "(Chaldee)", with its aside left out
    for (const std::string_view p :
         {"from", "a primitive", "primitive", "of foreign", "of persian", "of egyptian", "of uncertain", "of hebrew",
          "of chaldee", "of aramaic", "of latin", "of greek", "of like", "of the same", "plural", "feminine",
          "masculine", "contracted", "chaldee", "corresponding", "active participle", "passive participle",
          "participle", "the same as", "same as", "a form of", "another form", "the second form", "a dual",
          "in the sense of", "meaning", "and meaning", "akin to", "identical with", "prolonged", "by permutation",
          "denominative", "intensive from", "causative", "a variation", "an orthographical", "for ", "apparently a",
          "apparently from", "apparently the", "probably from", "probably a", "perhaps from", "perhaps a",
          "or perhaps", "the base of", "a root", "an unused root", "ultimately", "a collateral",
          "patronymic", "partly", "in the original sense", "written", "so also", "only in", "used only", "properly the same", "(the same"})
        if (startswithword(l, p)) return true;
    // "probably of Persian origin", "of uncertain derivation": said of
    // the word, nothing it means.
    // Only where the dictionary marks its renderings, so that a clause
    // without one is no rendering: "a root" is a sense in the Greek one.
    if (marked && !clause.any(Flat::Emphasis))
        for (const std::string_view w : {" origin", " derivation", " root", " affinity", " word"})
            if (l.find(w) != std::string::npos) return true;
    // A clause of references and connecting words only.
    return clause.any(Flat::Reference) && !clause.any(Flat::Emphasis);
}

// The clause's label ("properly", "literally", ...) and the text after it.
std::optional<std::size_t> labelled(const Flat& clause, bool pictureonly) {
    const std::string& t = clause.text;
    const std::size_t first = t.find_first_not_of(" \t\r\n,");
    if (first == std::string::npos) return std::nullopt;
    const std::string l = lowered(std::string_view(t).substr(first));
    for (const std::string_view label : Labels) {
        if (pictureonly && label != "properly" && label != "literally") continue;
        if (label == "i.e." || label == "that is" || label == "e.g.") continue;  // a phrase drops these
        if (startswithword(l, label)) return first + label.size();
    }
    return std::nullopt;
}

// The position just after the first "that is" or "i.e." of f, or npos.
std::size_t afterthatis(const Flat& f) {
    const std::string l = lowered(f.text);
    std::size_t best = std::string::npos;
    for (const std::string_view s : {"that is", "i.e."}) {
        const std::size_t at = l.find(s);
        if (at != std::string::npos && (at == 0 || !std::isalpha(static_cast<unsigned char>(l[at - 1]))) &&
            (best == std::string::npos || at + s.size() < best))
            best = at + s.size();
    }
    return best;
}

// The phrases of f, split at ",", ":", a dash, or a full stop that ends a
// sentence (never inside "i.e.", "e.g." or "etc.").
std::vector<Flat> phrases(const Flat& f) {
    std::vector<Flat> out;
    const std::string& t = f.text;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        bool cut = i == t.size();
        if (!cut) {
            const char c = t[i];
            if (c == ',' || c == ':' || c == '!' || c == '?')
                cut = true;
            else if (c == '-' && i + 1 < t.size() && t[i + 1] == '-')
                cut = true;
            else if (c == '-' && i > 0 && t[i - 1] == ' ' && i + 1 < t.size() && t[i + 1] == ' ')
                cut = true;
            else if (c == '.' && i > 1 && (i + 1 == t.size() || t[i + 1] == ' ')) {
                // "i.e." "e.g.": a single letter before the stop
                const bool abbreviation = !std::isalpha(static_cast<unsigned char>(t[i - 2])) ||
                                          lowered(t.substr(i >= 3 ? i - 3 : 0, 4)).ends_with("etc.");
                cut = !abbreviation;
            }
        }
        if (cut) {
            Flat p = f.slice(start, i);
            // a leading "i.e." or "that is" says nothing
            const std::size_t lead = p.text.find_first_not_of(" \t\r\n");
            if (lead != std::string::npos) {
                const std::string l = lowered(p.text.substr(lead));
                if (l.starts_with("i.e.")) p = p.slice(lead + 4, p.text.size());
                else if (startswithword(l, "that is")) p = p.slice(lead + 7, p.text.size());
            }
            out.push_back(std::move(p));
            start = i + 1;
        }
    }
    return out;
}

// The first emphasised run of f (runs with only blanks between them taken
// together), or "" when nothing is emphasised.
std::string emphasised(const Flat& f) {
    std::string out, gap;
    bool started = false;
    for (std::size_t i = 0; i < f.text.size(); ++i) {
        const bool e = f.marks[i] & Flat::Emphasis;
        if (e) {
            if (started) out += gap;
            gap.clear();
            out += f.text[i];
            started = true;
        } else if (started) {
            if (f.text[i] != ' ') break;
            gap += ' ';
        }
    }
    return out;
}

// The first letter of the text, after a leading "the", is a capital.
bool capitalised(std::string_view item) {
    const std::size_t first = item.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos)
        for (const std::string_view article : {"the ", "a ", "an "})
            if (item.substr(first).starts_with(article)) {
                item.remove_prefix(first + article.size());
                break;
            }
    for (const char c : item)
        if (std::isalpha(static_cast<unsigned char>(c))) return std::isupper(static_cast<unsigned char>(c)) != 0;
    return false;
}

struct Sense {
    std::string text;      // finished
    bool capital = false;  // written with a capital: a name, no gloss
    bool empty() const { return text.empty(); }
};

// The sense a phrase gives: its first emphasised rendering, else itself.
Sense senseofphrase(const Flat& p) {
    const std::string raw = emphasised(p);
    if (std::string e = finished(raw); usable(e)) return {std::move(e), capitalised(raw)};
    if (std::string s = finished(p.text); usable(s)) return {std::move(s), capitalised(p.text)};
    return {};
}

Sense senseofclause(const Flat& clause) {
    if (const auto after = labelled(clause, false)) {
        Flat rest = clause.slice(*after, clause.text.size());
        if (const std::size_t that = afterthatis(rest); that != std::string::npos) {
            const Flat tail = rest.slice(that, rest.text.size());
            for (const Flat& p : phrases(tail))
                if (Sense s = senseofphrase(p); !s.empty()) return s;
        }
        const std::vector<Flat> ps = phrases(rest);
        for (auto it = ps.rbegin(); it != ps.rend(); ++it)
            if (Sense s = senseofphrase(*it); !s.empty()) return s;
        return {};
    }
    for (const Flat& p : phrases(clause))
        if (Sense s = senseofphrase(p); !s.empty()) return s;
    return {};
}

// The renderings' items, without blanks and bracketed notes; those marked
// "X" or "+" (words that render an idiom) only when no other is.
std::vector<std::string> renderingitems(const std::string& text) {
    std::string t;
    int depth = 0;
    for (const char c : text) {
        if (c == '[') ++depth;
        else if (c == ']') depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0) t += c;
    }
    // They end at the first full stop that ends a sentence.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == '.' && (i + 1 == t.size() || t[i + 1] == ' ')) {
            t.resize(i);
            break;
        }
    std::vector<std::string> out, marked;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != ',' && t[i] != ';') continue;
        std::string item = trimmed(t.substr(start, i - start));
        bool idiom = false;
        for (;;) {
            if (item.starts_with("X ") || item.starts_with("+ ")) item = trimmed(item.substr(2)), idiom = true;
            else if (item == "X" || item == "+") item.clear();
            else break;
        }
        if (hasletter(item)) (idiom ? marked : out).push_back(std::move(item));
        start = i + 1;
    }
    return out.empty() ? marked : out;
}

bool holdsword(const std::string& sense, const std::string& word) {
    std::size_t at = 0;
    while ((at = sense.find(word, at)) != std::string::npos) {
        const bool before = at == 0 || sense[at - 1] == ' ';
        const bool after = at + word.size() == sense.size() || sense[at + word.size()] == ' ';
        if (before && after) return true;
        ++at;
    }
    return false;
}

// A word of sense and word begin with the same five letters ("GRIEVE",
// "GRIEVING"): the rendering would only repeat it.
bool sharesstem(const std::string& sense, const std::string& word) {
    if (word.size() < 5) return false;
    for (std::size_t at = 0; at < sense.size();) {
        const std::size_t end = std::min(sense.find(' ', at), sense.size());
        if (end - at >= 5 && sense.compare(at, 5, word, 0, 5) == 0) return true;
        at = end + 1;
    }
    return false;
}

// The old rule, for a definition the clauses give nothing for: the first
// rendering, phrase or the whole text that holds a letter.
std::string wholeof(const Flat& f) {
    for (const Flat& p : phrases(f))
        if (Sense s = senseofphrase(p); !s.empty()) return s.text;
    return finished(f.text);
}

}  // namespace

Gloss meaningof(const TeiEntry& entry) {
    Gloss out;
    const Flat whole = flatten(entry.body);
    std::size_t colon = 0;
    const std::size_t at = renderingsat(whole.text, colon);
    const Flat definition = whole.slice(0, colon);
    const std::vector<std::string> items =
        at == std::string::npos ? std::vector<std::string>() : renderingitems(whole.text.substr(at));

    std::vector<Flat> senses;
    std::vector<std::string> lowersenses;  // each sense trimmed and in lower case
    bool root = false;
    const bool marked = whole.any(Flat::Emphasis);
    for (Flat& clause : splitat(definition, ';')) {
        if (derivation(clause, marked)) {
            const std::string l = lowered(trimmed(clause.text));
            root = root || l.starts_with("a primitive root");
            continue;
        }
        if (hasletter(clause.text)) {
            lowersenses.push_back(lowered(trimmed(clause.text)));
            senses.push_back(std::move(clause));
        }
    }

    bool name = !items.empty();
    for (const std::string& item : items) name = name && capitalised(item);
    if (name) {
        std::string meaning = finished(items.front());
        if (!senses.empty() && !capitalised(senses.front().text)) {
            const Sense gloss = senseofclause(senses.front());
            if (!gloss.empty() && !gloss.capital && meaning.size() + 2 + gloss.text.size() <= GlossWidth)
                meaning += ", " + gloss.text;
        }
        if (usable(meaning)) {
            out.meaning = meaning;
            return out;
        }
    }

    for (std::size_t i = 0; i < senses.size(); ++i) {
        const Flat& clause = senses[i];
        bool later = false;
        for (std::size_t j = i + 1; j < senses.size() && !later; ++j)
            if (!startswithword(lowersenses[j], "also")) later = true;
        if (labelled(clause, true) && later) continue;  // the root's picture
        if (lowersenses[i].starts_with("also") && i > 0) continue;
        std::string s = senseofclause(clause).text;
        if (s.empty()) continue;
        if (root && !items.empty() && s.find(' ') != std::string::npos) {
            const std::string first = finished(items.front());
            if (usable(first) && first.find(' ') == std::string::npos && !holdsword(s, first) &&
                !sharesstem(s, first) &&
                s.size() + 2 + first.size() <= GlossWidth)
                s += ", " + first;
        }
        out.meaning = s;
        return out;
    }

    for (const std::string& item : items) {
        const std::string s = finished(item);
        if (usable(s)) {
            out.meaning = s;
            return out;
        }
    }
    for (const TeiPiece& p : entry.body)
        if (ingloss(p) && p.kind == TeiPiece::Kind::Reference && p.text.size() > 1 &&
            (p.text[0] == 'H' || p.text[0] == 'G') && std::isdigit(static_cast<unsigned char>(p.text[1]))) {
            out.refersto = p.text;
            return out;
        }
    std::string s = wholeof(definition.text.empty() ? whole : definition);
    if (!usable(s)) s = finished(whole.text);
    if (hasletter(s)) out.meaning = std::move(s);
    return out;
}

std::string glossof(const TeiEntry& entry) { return meaningof(entry).meaning; }

}  // namespace numerika
