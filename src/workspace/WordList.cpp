// Reading the sample word list line by line.
#include "workspace/WordList.h"

#include "platform/Blanks.h"
#include "records/CommentRecord.h"
#include "records/WordRecord.h"

namespace numerika {

namespace {

// Cuts at every bar and keeps empty pieces, so there is one field more than there are bars:
// "H|MLK||" gives "H", "MLK", "" and "". The fields are views into the text of line, which must
// outlive them.
std::vector<std::string_view> splitfields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto bar = line.find('|');
        fields.push_back(line.substr(0, bar));
        if (bar == std::string_view::npos) return fields;
        line.remove_prefix(bar + 1);
    }
}

// Matches one exact capital; anything else, "h" or "Hebrew" included, gives 0, which the parser
// takes as a refusal.
std::int16_t languageof(std::string_view letter) {
    if (letter == "H") return LanguageCode::Hebrew;
    if (letter == "G") return LanguageCode::Greek;
    if (letter == "E") return LanguageCode::Enochian;
    return 0;
}

}  // namespace

WordList parsewordlist(const std::vector<std::string>& lines) {
    WordList list;
    // Returns a copy of the list with the words read so far still in it, so a caller must test
    // error before using words.
    auto fail = [&](int line, std::string why) {
        list.error = std::move(why);
        list.errorline = line;
        return list;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        const std::string_view line = lines[i];
        // The blank test comes first, so front() is not called on an empty line. A "#" or "+"
        // counts only in the first column.
        if (trimblanks(line).empty() || line.front() == '#') continue;
        if (line.front() == '+') {
            if (list.words.empty()) return fail(number, "a comment line with no word before it");
            std::string_view text = line.substr(1);
            // Drops a single blank after the "+"; further ones stay as indentation, so "+   x" is
            // kept as "  x". A bare "+" adds an empty comment line, which counts towards the five.
            if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            text = trimright(text);
            if (text.size() > CommentRecordSize) return fail(number, "a comment line longer than 76 characters");
            auto& comments = list.words.back().comments;
            // Tested before adding: the fifth line is taken, the sixth refused.
            if (comments.size() == static_cast<std::size_t>(MaxCommentLines))
                return fail(number, "more than five comment lines for one word");
            comments.emplace_back(text);
            continue;
        }
        const auto fields = splitfields(line);
        // A bar inside a meaning makes a fifth field and is refused too.
        if (fields.size() != 4) return fail(number, "not four fields separated by |");
        SampleWord w;
        w.language = languageof(trimblanks(fields[0]));
        if (w.language == 0) return fail(number, "a language other than H, G or E");
        w.word = std::string(trimblanks(fields[1]));
        w.meaning = std::string(trimblanks(fields[2]));
        w.location = std::string(trimblanks(fields[3]));
        // Only the word must be filled; meaning and location may be empty.
        if (w.word.empty()) return fail(number, "an empty word");
        if (w.word.size() > WordWidth) return fail(number, "a word longer than 30 characters");
        if (w.meaning.size() > MeaningWidth) return fail(number, "a meaning longer than 30 characters");
        if (w.location.size() > LocationWidth) return fail(number, "a location longer than 8 characters");
        list.words.push_back(std::move(w));
    }
    return list;
}

}  // namespace numerika
