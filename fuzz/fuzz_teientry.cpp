// links: nk_lexicon
// A dictionary entry as a module holds it (TEI XML, UTF-8): the first byte
// picks the dictionary, the rest is the entry. Whatever it holds, it gives
// either a word that fits the record's fields (a word of 1..30 characters,
// a meaning of at most 30 in capitals, at most five comment lines of 76,
// no control code anywhere) or a reason it is left out.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "lexicon/LexiconWord.h"
#include "records/WordRecord.h"

using namespace numerika;
using fuzz::require;

namespace {

bool printable(const std::string& s) {
    for (const char b : s)
        if (static_cast<unsigned char>(b) < 32 || b == 0x7F) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Dictionary& dictionary = dictionaries()[data[0] % 2];
    const std::string_view xml(reinterpret_cast<const char*>(data + 1), size - 1);
    const EntryOutcome o = wordofentry(parseteientry(xml), "00001", dictionary);
    if (!o.stored) {
        require(!o.leftout.reason.empty(), "a left-out entry says why");
        require(!o.leftout.location.empty(), "a left-out entry is named");
        return 0;
    }
    const LexiconWord& w = o.word;
    require(!w.word.empty() && w.word.size() <= WordWidth, "the word fits its field, never cut");
    require(w.meaning.size() <= MeaningWidth, "the meaning fits its field");
    require(uppercase(w.meaning) == w.meaning, "the meaning is in capitals");
    require(w.location.size() <= LocationWidth && w.location[0] == dictionary.letter, "the location is the number");
    require(w.comments.size() <= LexiconCommentLines, "at most five comment lines");
    for (const std::string& line : w.comments) {
        require(line.size() <= LexiconCommentWidth, "a comment line fits 76");
        require(printable(line), "no control code in a comment line");
    }
    require(printable(w.word) && printable(w.meaning), "no control code in the word or meaning");
    return 0;
}
