// How often each Strong's number occurs in a Bible text tagged with the
// numbers, and where first: plain data, so the counting can run in
// whichever process reads the SWORD modules (the module reader program
// counts them, the lexicon writes them into the comments).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numerika {

struct Occurrence {
    int count = 0;
    std::string first;  // the first verse, "Gen 1:1"
};

struct Occurrences {
    bool found = false;  // a tagged text is installed
    std::string module;  // the module counted ("engKJV2006eb")
    std::string error;   // installed but not readable
    std::map<std::string, Occurrence> bynumber;  // "H430", "G2316"
};

// The comment line for a number: "Occurs 2606 times; first at Gen 1:1.";
// "Does not occur in the KJV." when the text never has it.
std::string occurrenceline(const Occurrences& occurrences, const std::string& number);

// A number a verse's markup tags a word with: 'H' and 430 for H430.
struct TaggedNumber {
    char letter = 0;
    int number = 0;
    bool operator==(const TaggedNumber&) const = default;
};

// The numbers a verse's OSIS markup tags its words with
// (<w lemma="strong:H0430 strong:H0853">) in the order written, into out
// (cleared first, so one vector serves every verse).
void strongsnumbersof(std::string_view markup, std::vector<TaggedNumber>& out);

}  // namespace numerika
