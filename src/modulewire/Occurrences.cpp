// strongsnumbersof and occurrenceline: the text side of the counting.
#include "modulewire/Occurrences.h"

namespace numerika {

// Replaces what out held. An attribute lemma="strong:H0430 strong:H1254a" gives H 430 and H 1254;
// a number that occurs twice is listed twice.
void strongsnumbersof(std::string_view markup, std::vector<TaggedNumber>& out) {
    out.clear();
    constexpr std::string_view Attribute = "lemma=\"";
    std::size_t at = 0;
    // Scanned without a parser: every verse of the Bible passes here.
    while ((at = markup.find(Attribute, at)) != std::string_view::npos) {
        at += Attribute.size();
        const std::size_t end = markup.find('"', at);
        // Without a closing quote the value has no end, so the scan stops and keeps what it has.
        if (end == std::string_view::npos) break;
        std::string_view value = markup.substr(at, end - at);
        at = end + 1;
        while (!value.empty()) {
            const std::size_t blank = value.find(' ');
            std::string_view item = value.substr(0, blank);
            // Moved past the item before any continue below, or a skipped item would be read
            // forever. Two blanks in a row give an empty item, which is skipped.
            value = blank == std::string_view::npos ? std::string_view() : value.substr(blank + 1);
            if (item.starts_with("strong:")) item.remove_prefix(7);
            if (item.size() < 2 || (item[0] != 'H' && item[0] != 'G')) continue;
            int number = 0;
            std::size_t n = 1;
            // Seven digits at most keep the number within an int; an eighth is left standing for
            // the test below to refuse.
            for (; n < item.size() && n <= 7 && item[n] >= '0' && item[n] <= '9'; ++n) number = number * 10 + (item[n] - '0');
            // "H1254a": the number without its letter; more than 7 digits is none
            if (n == 1 || number == 0 || (n < item.size() && item[n] >= '0' && item[n] <= '9')) continue;
            out.push_back({item[0], number});
        }
    }
}

// A number that is not listed and one with a count of 0 read the same. Otherwise the line is, for
// example, "Occurs 1 time; first at Gen 1:1."
std::string occurrenceline(const Occurrences& occurrences, const std::string& number) {
    const auto it = occurrences.bynumber.find(number);
    if (it == occurrences.bynumber.end() || it->second.count == 0) return "Does not occur in the KJV.";
    const Occurrence& o = it->second;
    return "Occurs " + std::to_string(o.count) + (o.count == 1 ? " time" : " times") + "; first at " + o.first + ".";
}

}  // namespace numerika
