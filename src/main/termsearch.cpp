// Terms, matching, the scan of a data file and the sort of its matches.
#include "main/termsearch.h"

#include <cmath>
#include <cstdlib>

#include "platform/Blanks.h"
#include "records/IndexSort.h"
#include "toolkit/strtok.h"

namespace numerika {

namespace {

bool isdecimaldigit(char c) { return c >= '0' && c <= '9'; }

// The one sort behind both kinds of key: it reorders the caller's entries in place and then keeps
// only the record numbers. An Entry needs a recordnumber and an order that fits its key. The
// bounds handed to the sort count from 1, so an empty list passes 1 and 0.
template <class Entry, class Order>
std::vector<std::int16_t> sortedrecords(std::vector<Entry>& entries, Order order) {
    indexquicksort(std::span<Entry>(entries), 1, static_cast<int>(entries.size()), order);
    std::vector<std::int16_t> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.recordnumber);
    return out;
}

}  // namespace

TermLine splittermline(std::string_view typed) {
    TermLine line;
    std::string_view text = trimblanks(typed);
    // Only one "+" is taken off: "ab++" asks for another line and leaves the term "ab+". A line of
    // "+" alone gives no terms but still sets more.
    if (!text.empty() && text.back() == '+') {
        line.more = true;
        text = trimblanks(text.substr(0, text.size() - 1));
    }
    if (text.empty()) return line;  // an empty text would continue an old split
    Tokenizer tokens;
    const std::string delimiters(TermDelimiters);
    // The first call hands the text over and the calls with "" go on in it; an empty token means
    // the end. "ab;, cd" gives "ab" and " cd".
    for (std::string t = tokens.next(std::string(text), delimiters); !t.empty(); t = tokens.next("", delimiters))
        if (!allblank(t)) line.terms.push_back(std::move(t));
    return line;
}

// Copies the number piece by piece and lets strtod see nothing else, so "inf" or "0x10" gives 0
// and a D exponent becomes an e: "1.5D2x" is copied as "1.5e2" and gives 150.
std::optional<std::int16_t> termvalue(std::string_view term) {
    std::size_t i = term.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    // The longest number at the start, copied in the form strtod reads.
    std::string number;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < term.size() && isdecimaldigit(term[i])) number.push_back(term[i++]);
        return i > from;
    };
    if (term[i] == '+' || term[i] == '-') number.push_back(term[i++]);
    bool any = digits();
    if (i < term.size() && term[i] == '.') {
        number.push_back(term[i++]);
        // digits() must stand first, because it also copies the fraction. With any in front,
        // "12.7" would skip the call and end as 12 instead of 13.
        any = digits() || any;
    }
    if (!any) return 0;
    if (i < term.size() && (term[i] == 'E' || term[i] == 'e' || term[i] == 'D' || term[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < term.size() && (term[j] == '+' || term[j] == '-')) ++j;
        // The exponent counts only when a digit follows it, so "5E+" stays 5.
        if (j < term.size() && isdecimaldigit(term[j])) {
            number.push_back('e');
            number.append(term.substr(i + 1, j - i - 1));
            i = j;
            digits();
        }
    }
    const double value = std::nearbyint(std::strtod(number.c_str(), nullptr));  // a half to the even neighbour
    // Tested after rounding and before the cast, which is undefined outside the range: 32767.4
    // passes as 32767, 32767.5 rounds to 32768 and is refused. A huge exponent gives infinity and
    // is refused too.
    if (!(value >= -32768.0 && value <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Gives one entry for each term in the same order, unmatchable ones included, so a term number
// from firstmatch also counts in the typed list.
std::vector<SpecialTerm> prepareterms(std::span<const std::string> terms, RecordField field) {
    std::vector<SpecialTerm> out;
    out.reserve(terms.size());
    for (const std::string& t : terms) {
        SpecialTerm term;
        term.text = std::string(trimright(t));
        if (istextfield(field)) {
            if (term.text.size() > fieldwidth(field)) term.text.resize(fieldwidth(field));
            // An empty text is found in any string, so it would match every record.
            term.matchable = !term.text.empty();
        } else if (const auto v = termvalue(term.text)) {
            term.value = *v;
        } else {
            term.matchable = false;  // no 16-bit value equals it
        }
        out.push_back(std::move(term));
    }
    return out;
}

// The order of the terms matters: when several match, the earliest wins, and sortmatches later
// takes the sort key from it.
int firstmatch(const WordRecord& record, RecordField field, std::span<const SpecialTerm> terms) {
    if (istextfield(field)) {
        const std::string_view text = fieldtext(record, field);
        for (std::size_t i = 0; i < terms.size(); ++i)
            if (terms[i].matchable && text.find(terms[i].text) != std::string_view::npos) return static_cast<int>(i);
    } else {
        const std::int16_t value = fieldvalue(record, field);
        for (std::size_t i = 0; i < terms.size(); ++i)
            if (terms[i].matchable && terms[i].value == value) return static_cast<int>(i);
    }
    return -1;
}

SpecialScan scanspecial(OpenDataFile& data, std::int64_t count, RecordField field, std::span<const SpecialTerm> terms,
                        const ScanProgress& progress, int every) {
    SpecialScan scan;
    // Zero would divide by zero in the remainder below.
    if (every < 1) every = 1;
    WordRecord record;
    for (std::int64_t r = 1; r <= count && r <= MaxWordRecords; ++r) {
        const FileStatus s = data.read(r, record);
        // The matches found so far are kept, and searched stays at the last record that could be
        // used.
        if (!usable(s)) {
            scan.status = s;
            break;
        }
        scan.searched = r;
        if (const int m = firstmatch(record, field, terms); m >= 0)
            scan.matches.push_back(SpecialMatch{static_cast<std::int16_t>(r), m});
        if (progress && r % every == 0) progress(r, static_cast<std::int64_t>(scan.matches.size()));
    }
    // Reports the rest unless the loop has just done so: 600 records with every at 256 report at
    // 256, 512 and 600, but 512 records only twice. With no record read there is no call.
    if (progress && scan.searched % every != 0)
        progress(scan.searched, static_cast<std::int64_t>(scan.matches.size()));
    return scan;
}

// The key comes from the term that matched, not from the record's field, so terms must be the list
// the scan was given.
std::vector<std::int16_t> sortmatches(std::span<const SpecialMatch> matches, std::span<const SpecialTerm> terms,
                                      RecordField field) {
    if (istextfield(field)) {
        std::vector<TextKeyEntry<SortKeyWidth>> entries(matches.size());
        for (std::size_t i = 0; i < matches.size(); ++i) {
            entries[i].recordnumber = matches[i].recordnumber;
            // Blanks first, then the text over them, so "ab" becomes "ab" and eight blanks. Terms
            // that agree in their first ten characters get the same key.
            entries[i].key.fill(' ');
            const std::string& text = terms[static_cast<std::size_t>(matches[i].term)].text;
            text.copy(entries[i].key.data(), std::min(text.size(), SortKeyWidth));
        }
        return sortedrecords(entries, TextOrder{});
    }
    std::vector<ValueSortEntry> entries(matches.size());
    for (std::size_t i = 0; i < matches.size(); ++i)
        entries[i] = ValueSortEntry{matches[i].recordnumber, terms[static_cast<std::size_t>(matches[i].term)].value};
    return sortedrecords(entries, ValueOrder{});
}

}  // namespace numerika
