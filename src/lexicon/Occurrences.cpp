// strongsnumbersof and occurrenceline: the text side of the counting.
#include "lexicon/Occurrences.h"

namespace numerika {

// Returns one item for each use, in text order with repeats kept, so the size of the result is a
// number of uses and not of distinct numbers. The markup lemma="strong:H0430 strong:H1254a" gives
// "H430" and "H1254".
std::vector<std::string> strongsnumbersof(std::string_view markup) {
    std::vector<std::string> out;
    constexpr std::string_view Attribute = "lemma=\"";
    std::size_t at = 0;
    // Scanned without a parser: every verse of the Bible passes here.
    while ((at = markup.find(Attribute, at)) != std::string_view::npos) {
        at += Attribute.size();
        const std::size_t end = markup.find('"', at);
        // A value without its closing quote ends the scan; the numbers found before it are still
        // returned.
        if (end == std::string_view::npos) break;
        std::string_view value = markup.substr(at, end - at);
        at = end + 1;
        while (!value.empty()) {
            const std::size_t blank = value.find(' ');
            std::string_view item = value.substr(0, blank);
            // The rest is cut off before the checks below, so each continue moves on to the next
            // item. Two blanks in a row make an empty item, which the size check drops.
            value = blank == std::string_view::npos ? std::string_view() : value.substr(blank + 1);
            if (item.starts_with("strong:")) item.remove_prefix(7);
            if (item.size() < 2 || (item[0] != 'H' && item[0] != 'G')) continue;
            std::string_view digits = item.substr(1);
            std::size_t n = 0;
            while (n < digits.size() && digits[n] >= '0' && digits[n] <= '9') ++n;
            // Leading zeros count towards the seven digits: "H0000430" passes and "H00000430" is
            // dropped.
            if (n == 0 || n > 7) continue;
            digits = digits.substr(0, n);  // "H1254a": the number without its letter
            while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
            // The loop above leaves at least one digit, so "H000" arrives here as "0".
            if (digits == "0") continue;
            out.push_back(std::string(1, item[0]) + std::string(digits));
        }
    }
    return out;
}

std::string occurrenceline(const Occurrences& occurrences, const std::string& number) {
    const auto it = occurrences.bynumber.find(number);
    // A number recorded with a count of zero reads the same as one that was not recorded.
    if (it == occurrences.bynumber.end() || it->second.count == 0) return "Does not occur in the KJV.";
    const Occurrence& o = it->second;
    return "Occurs " + std::to_string(o.count) + (o.count == 1 ? " time" : " times") + "; first at " + o.first + ".";
}

}  // namespace numerika
