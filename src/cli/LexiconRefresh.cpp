// numerika import --lexicon --refresh: the replaced texts written as export
// writes rows (so that import reads them back), and what the refresh did.
#include "cli/Commands.h"
#include "cli/ExportRows.h"
#include "cli/TextCodec.h"
#include "platform/FileSystem.h"
#include "records/DataFiles.h"

namespace numerika::cli {

std::string replacedcsv(std::span<const ReplacedText> replaced) {
    std::string out;
    for (const std::string_view c : ExportColumns) out += (out.empty() ? "" : ",") + std::string(c);
    out += "\r\n";
    for (const ReplacedText& t : replaced) {
        const WordRecord& r = t.record;
        // Each line converted on its own: a line break is not a glyph.
        std::string comments;
        for (const std::string& line : t.comments) comments += (comments.empty() ? "" : "\n") + utf8ofcp437(line);
        const auto text = [](std::string_view cp437) { return csvfield(utf8ofcp437(cp437)); };
        out += std::string(datafilename(t.datafile)) + "," + std::to_string(t.recordnumber) + "," +
               languagename(r.language) + "," + text(r.wordtext()) + "," + text(r.meaningtext()) + "," +
               text(r.locationtext()) + "," + std::to_string(r.value1) + "," + std::to_string(r.value2) + "," +
               std::to_string(r.value3) + "," + std::to_string(r.value4) + "," + csvfield(comments) + "\r\n";
    }
    return out;
}

int refreshreport(const Streams& s, const RefreshResult& r) {
    // The saved texts are named whenever the change is stored, finished or not.
    if (!r.savedname.empty())
        s.say("The replaced meanings and comment lines are in " + canonicalpath(r.savedname) + ".");
    if (!r.ok) {
        s.complain(r.error);
        return ExitProblems;
    }
    s.say(std::to_string(r.refreshed) + (r.refreshed == 1 ? " record" : " records") + " refreshed; " +
          std::to_string(r.worddiffers) + " at an entry's number left alone because the word differs; " +
          std::to_string(r.unchanged) + " already as the entry has it.");
    if (!s.out.finish()) {
        s.complain("the new meanings are stored, but this report of them could not be written");
        return ExitProblems;
    }
    return ExitOk;
}

}  // namespace numerika::cli
