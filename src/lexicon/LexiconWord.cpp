// draftofentry, addcomments and commentlinesof.
#include "lexicon/LexiconWord.h"

#include <algorithm>

#include "analysis/Transliterate.h"
#include "lexicon/CleanText.h"
#include "lexicon/FoldText.h"
#include "lexicon/Meaning.h"
#include "records/WordRecord.h"
#include "text/wrapline.h"

namespace numerika {

namespace {

// Turns a parsed dictionary entry into a word to store, or into a location with the reason it is
// left out. draftofentry settles the word, its meaning and its comment text as one paragraph;
// addcomments then cuts that paragraph into lines. The two are separate because the room left for
// the paragraph depends on whether a last line follows, which a caller may learn later.
// wordofentry runs both in one go.
constexpr std::string_view Ellipsis = "...";

// The lemma's spellings: split at runs of two or more blanks.
std::vector<std::string> spellings(const std::string& lemma) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < lemma.size()) {
        // A single blank stays inside a spelling: "A  B C" gives "A" and "B C". Parts that
        // tidytext empties are skipped, so a spelling in the list has text.
        const std::size_t gap = lemma.find("  ", i);
        std::string part = tidytext(lemma.substr(i, gap == std::string::npos ? std::string::npos : gap - i));
        if (!part.empty()) out.push_back(std::move(part));
        if (gap == std::string::npos) break;
        i = lemma.find_first_not_of(' ', gap);
        if (i == std::string::npos) break;
    }
    return out;
}

// "H430", or "" when neither the entry nor its key gives a number.
std::string locationof(const TeiEntry& entry, std::string_view key, const Dictionary& dictionary) {
    // The entry's own number comes first; the key is read only when that number is not above 0.
    const int number = entry.number > 0 ? entry.number : entrynumber(key);
    return number > 0 ? std::string(1, dictionary.letter) + std::to_string(number) : std::string();
}

EntryDraft leftout(std::string location, std::string reason) {
    EntryDraft out;
    out.outcome.leftout = {std::move(location), std::move(reason)};
    return out;
}

std::string refusal(const std::string& spelling, const Transliteration& t) {
    // errorat counts code points from 0, as codepointat takes it, while the message counts from 1.
    return "character " + std::to_string(t.errorat + 1) + " of the lemma (" + codepointat(spelling, t.errorat) +
           ") has no transliteration" + (t.error.empty() ? std::string() : ": " + t.error);
}

std::string bodytext(const TeiEntry& entry) {
    std::string s;
    for (const TeiPiece& p : entry.body) s += p.text;
    return s;
}

// The Hebrew dictionary's stand-ins put back in place.
void mend(TeiEntry& entry) {
    entry.transliteration = sinletters(entry.transliteration);
    entry.pronunciation = sinletters(entry.pronunciation);
    // One mender serves the whole body, in order, because a closing brace may end one piece and
    // its comma belong to the next: "{word}" and " more" become "word" and ", more".
    DefinitionMender mender;
    for (TeiPiece& p : entry.body) p.text = mender.mend(p.text);
}

}  // namespace

std::vector<std::string> commentlinesof(const std::string& paragraph, std::size_t most) {
    std::vector<std::string> lines;
    std::string rest = paragraph;
    const int width = static_cast<int>(LexiconCommentWidth);
    while (!rest.empty() && lines.size() < most) {
        std::string line = rest, next;
        WRAPLINE(line, next, width);
        // Only the last allowed line with text left over gets the mark. It is wrapped again from
        // rest, narrower by the mark's three characters: a width of 60 would leave 57 for text.
        if (lines.size() + 1 == most && !next.empty()) {
            // The last line has room for the mark that the text runs on.
            line = rest;
            WRAPLINE(line, next, width - static_cast<int>(Ellipsis.size()));
            line = std::string(trimright(line));
            line += Ellipsis;
            next.clear();
        }
        lines.emplace_back(trimright(line));
        rest = std::move(next);
    }
    return lines;
}

EntryDraft draftofentry(TeiEntry entry, std::string_view key, const Dictionary& dictionary) {
    // The Hebrew dictionary's stand-ins are put back before anything is read.
    if (dictionary.language == LanguageCode::Hebrew) mend(entry);
    // Worked out before the parsed test, so that an entry that is not well-formed is still
    // reported by its number.
    std::string location = locationof(entry, key, dictionary);
    if (location.empty()) return leftout(std::string(key), "no number of 1 to 9999999");
    if (!entry.parsed) return leftout(std::move(location), "the entry is not well-formed");
    const std::vector<std::string> forms = spellings(entry.lemma);
    if (forms.empty()) {
        const std::string says = tidytext(foldtext(bodytext(entry), Fold::Cp437));
        return leftout(std::move(location), says.empty() ? "no lemma" : "no lemma (\"" + says + "\")");
    }

    // Only the first spelling becomes the stored word; the others are listed in the paragraph
    // below.
    const std::string lemma = plainmarks(forms.front());
    const Transliteration t = transliterate(lemma, dictionary.language);
    if (!t.ok) return leftout(std::move(location), refusal(lemma, t));
    // This also catches an empty result, so a stored word has at least one character that is not a
    // blank.
    if (t.text.find_first_not_of(' ') == std::string::npos)
        return leftout(std::move(location), "the lemma has no letter");
    if (t.text.size() > WordWidth)
        return leftout(std::move(location), "the word " + t.text + " has " + std::to_string(t.text.size()) +
                                                " characters, more than " + std::to_string(WordWidth));

    EntryDraft out;
    out.outcome.stored = true;
    LexiconWord& w = out.outcome.word;
    w.language = dictionary.language;
    w.word = t.text;
    Gloss gloss = meaningof(entry);
    w.meaning = std::move(gloss.meaning);
    w.refersto = std::move(gloss.refersto);
    w.location = std::move(location);

    std::string paragraph;
    std::vector<std::string> others;
    for (std::size_t i = 1; i < forms.size(); ++i) {
        std::string other = tidytext(foldtext(forms[i], Fold::Cp437));
        // Compared after folding, so spellings that differ only in points or accents the fold
        // drops are listed once, and not at all if they equal the word.
        if (other != w.word && std::find(others.begin(), others.end(), other) == others.end())
            others.push_back(std::move(other));
    }
    if (!others.empty()) {
        paragraph = "Also ";
        for (std::size_t i = 0; i < others.size(); ++i) paragraph += (i ? ", " : "") + others[i];
        paragraph += ". ";
    }
    const std::string trans = foldtext(entry.transliteration, Fold::Cp437);
    const std::string pron = foldtext(entry.pronunciation, Fold::Cp437);
    paragraph += trans;
    if (!pron.empty()) paragraph += " (" + pron + ")";
    // "logos" with "log-os" opens the text as "logos (log-os): ". Without a transliteration a
    // stray blank precedes the parenthesis, which tidytext removes below.
    if (!trans.empty() || !pron.empty()) paragraph += ": ";
    paragraph += foldtext(bodytext(entry), Fold::Cp437);
    out.paragraph = tidytext(paragraph);
    return out;
}

void addcomments(LexiconWord& word, const std::string& paragraph, std::string_view lastline) {
    // A last line takes one of the LexiconCommentLines, so the paragraph gets one fewer and the
    // total stays within the limit.
    word.comments = commentlinesof(paragraph, LexiconCommentLines - (lastline.empty() ? 0 : 1));
    if (!lastline.empty()) word.comments.emplace_back(lastline.substr(0, LexiconCommentWidth));
}

EntryOutcome wordofentry(const TeiEntry& entry, std::string_view key, const Dictionary& dictionary,
                         std::string_view lastline) {
    // draftofentry takes its entry by value and mends that copy, so the caller's entry is
    // unchanged.
    EntryDraft draft = draftofentry(entry, key, dictionary);
    if (draft.outcome.stored) addcomments(draft.outcome.word, draft.paragraph, lastline);
    return std::move(draft.outcome);
}

}  // namespace numerika
