// What pairs and stats share: the language and method of --language and
// --system, the value asked (a number, or the value of a word in that
// method), and the one pass over the language's data file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/CountingMethods.h"
#include "analysis/ValueCensus.h"
#include "cli/Commands.h"
#include "records/Settings.h"

namespace numerika::cli {

struct ValueQuery {
    std::int16_t language = LanguageCode::Hebrew;
    const CountingMethod* method = nullptr;
    std::optional<std::int64_t> value;  // the operand's value, when one was given
    std::string asked;                  // the operand as typed
};

// Reads --language, --system and at most one operand (VALUE or WORD; the
// word's own letters choose its language when --language is not given).
// Nothing, with the message written, on a usage error; exit then holds
// the status.
std::optional<ValueQuery> parsequery(const Streams& s, const Arguments& a, bool valueneeded, int& exit);

// The data file that holds the query's language, open, and its live words
// of the language by value in the method (one read of the file).
struct ValuedFile {
    int datafile = 1;
    std::string path;    // the data file as named in the settings
    OpenDataFile file;       // for the words a command shows
    ValueColumn column;  // by value, then record
    std::string error;   // why the file could not be read whole
};
void readvalued(const Settings& settings, const ValueQuery& q, ValuedFile& out);

// A method's label for people: its screen label, or its find label when
// the screens do not show it.
std::string_view methodlabel(const CountingMethod& method);
// The method and language for messages and titles: "hebrew (Normal value), Hebrew".
std::string methodtitle(const ValueQuery& q);

}  // namespace numerika::cli
