// Lines and JSON objects of the words a find lists.
#include "cli/FoundLines.h"

#include "cli/ExportRows.h"
#include "cli/TextCodec.h"
#include "records/DataFiles.h"

namespace numerika::cli {

// Sends each word to the output as soon as it is added, keeping none of them. In JSON the
// constructor writes the opening bracket, each add one object and finish the closing bracket, so
// they must run in that order. The shared first_ flag tells add whether a comma is due.
FoundLines::FoundLines(const Streams& s, bool json) : s_(s), json_(json) {
    if (json_) s_.out.write("[");
}

void FoundLines::add(int datafile, std::int64_t recordnumber, const WordRecord& r, std::optional<FoundValue> value) {
    const std::string_view file = datafilename(datafile);
    if (json_) {
        // The separator goes before an object, since add cannot know whether another word follows;
        // no comma is left before the closing bracket.
        std::string object = std::string(first_ ? "\n" : ",\n") + "{\"file\":" + jsonstring(file) +
                             ",\"record\":" + std::to_string(recordnumber) +
                             ",\"word\":" + jsonstring(utf8ofcp437(r.wordtext())) +
                             ",\"meaning\":" + jsonstring(utf8ofcp437(r.meaningtext())) +
                             ",\"location\":" + jsonstring(utf8ofcp437(r.locationtext()));
        if (value)
            object += ",\"system\":" + jsonstring(value->system) + ",\"value\":" + std::to_string(value->value);
        s_.out.write(object + "}");
    } else {
        std::string line = std::string(file) + "\t" + std::to_string(recordnumber) + "\t" +
                           utf8ofcp437(r.wordtext()) + "\t" + utf8ofcp437(r.meaningtext()) + "\t" +
                           utf8ofcp437(r.locationtext());
        if (value) line += "\t" + std::string(value->system) + "\t" + std::to_string(value->value);
        s_.say(line);
    }
    first_ = false;
}

void FoundLines::finish() {
    // With no word added first_ is still true, and the output is [] on one line.
    if (json_) s_.out.write(first_ ? "]\n" : "\n]\n");
}

}  // namespace numerika::cli
