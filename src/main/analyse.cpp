// The "Analyse and add words to data base" screen: pick a language, type a
// word, see its values at once, and save it with meaning, location and
// comment lines, or drop it.
#include <string>

#include "analysis/Analyse.h"
#include "main/NumMain.h"
#include "main/letterhelp.h"
#include "main/methodswindow.h"
#include "main/wordtyping.h"
#include "shared/comments.h"
#include "shared/screenareas.h"
#include "shared/wordentry.h"
#include "records/AppendRecord.h"
#include "records/DataFiles.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/editline.h"
#include "toolkit/edittest.h"
#include "toolkit/menubar.h"
#include "shared/menus.h"

namespace numerika {

namespace {

// Language k is the 9 characters from position 9k - 8.
constexpr std::string_view LanguageNames = "Hebrew   Enochian Greek    ";

std::string_view languagename(int language) {
    if (language < LanguageCode::Hebrew || language > LanguageCode::Greek) language = LanguageCode::Hebrew;
    return LanguageNames.substr(static_cast<std::size_t>(9 * language - 9), 9);
}

// Edits a blank field of the given width at (row, col) and gives the text.
std::string editfield(Console& console, int row, int col, std::size_t width) {
    // The text comes back with its padding. The exit code is not passed on, so the caller cannot
    // tell Escape from Enter.
    std::string text(width, ' ');
    int exitcode = 0;
    console.locate(row, col);
    EDITLINE(console, text, exitcode);
    return text;
}

}  // namespace

void NumMain::analyseandadd() {
    setcolour(console_, MessageColours);
    CLRWINDW(console_, 1, 1, 25, 80, MessageColours.fg, MessageColours.bg);
    DRAWFRAME(console_, 1, 1, 3, 80);
    DRAWFRAME(console_, 4, 1, 20, 80);
    DRAWFRAME(console_, 21, 1, 25, 80);
    CENTERTEXT(console_, 2, "Analyse and add words to data base");
    block_.WorkRecord.language = LanguageCode::Hebrew;

    std::string saved;  // where the last word went, shown until the next word
    for (;;) {
        setcolour(console_, MessageColours);
        clearbottom(console_);
        if (!saved.empty()) {
            // Row 23 carries the bar's help; the note has row 24 to itself.
            console_.printat(24, 3, (saved + " Search finds it after maintenance, 7.").substr(0, 76));
            saved.clear();
        }
        showlanguage();
        console_.printat(22, 3, "Language:  ");
        int choice = 0;
        MENUBAR(console_, 22, 14, block_.LanguageBar, choice, block_.MousePresent, 7, 1, 9, 3);
        const LanguageRow* language = chosenrow(LanguageBarRows, choice);
        if (!language || language->action == LanguageAction::Exit) return;  // eXit or Escape
        if (language->action == LanguageAction::Choose) block_.WorkRecord.language = language->language;

        showlanguage();
        clearbottom(console_);
        showletterhelp();

        console_.printat(7, 3, std::string(74, ' '));
        console_.printat(7, 3, "Word to analyse: ");
        block_.WorkRecord.setword(typeword());
        analyseword(block_.letters, block_.WorkRecord);
        showanalysevalues(console_, block_.WorkRecord);

        clearbottom(console_);
        if (const std::string nothing = nothingcounts(block_.letters, block_.WorkRecord); !nothing.empty())
            console_.printat(24, 3, nothing);  // it can still be saved
        console_.printat(22, 3, "Save to disk:  ");
        // The save bar's help fills row 23 to column 77: no room to name the key there.
        BarOwnKey methods{methodswindowkey()};
        do {
            MENUBAR(console_, 22, 18, block_.SaveBar, choice, block_.MousePresent, 7, 1, 9, 3, &methods);
            if (choice == BarExtraKey) methodswindow(console_, block_.settings, block_.WorkRecord);
        } while (choice == BarExtraKey);
        if (chosenaction(SaveBarRows, choice).value_or(false)) saved = savework();  // "No" and Escape drop the word

        clearbody(console_);
        clearbottom(console_);
    }
}

void NumMain::showlanguage() {
    console_.printat(5, 3, "Current language: " + std::string(languagename(block_.WorkRecord.language)));
}

void NumMain::showletterhelp() {
    const auto& help = letterhelp(block_.WorkRecord.language);
    // Rows 15 to 19 lie inside the middle frame, whose bottom edge is row 20; the help must
    // therefore hold at least five lines.
    for (int i = 0; i < 5; ++i) console_.printat(15 + i, 3, help[static_cast<std::size_t>(i)]);
}

std::string NumMain::typeword() {
    std::string text(WordWidth, ' ');
    // The filter is made for the language at this moment, so it must be chosen before this call.
    // The callback captures this and is used only while EDITLINE runs.
    const FieldInput input{wordfilter(console_, block_.WorkRecord.language), [this](const std::string& typed) {
                               followword(console_, block_.letters, block_.WorkRecord, typed);
                           }};
    int exitcode = 0;
    console_.locate(7, 21);
    EDITLINE(console_, text, exitcode, input);
    return text;
}

std::string NumMain::savework() {
    // Asked before the first prompt, so a user without write access does not type a meaning and
    // comments in vain.
    if (refusewrite(console_, block_.access)) return {};
    // A reference, not a copy: the setters below fill the shared record, to which the word and its
    // values already belong.
    WordRecord& w = block_.WorkRecord;
    console_.printat(12, 3, "Word's meaning: ");
    w.setmeaning(editfield(console_, 12, 20, MeaningWidth));
    console_.printat(13, 3, "Location annotation: ");
    w.setlocation(editfield(console_, 13, 25, LocationWidth));

    // Clears the letter help from rows 15 to 19 to make room for the comments, leaving the frame's
    // side edges in columns 1 and 80.
    CLRWINDW(console_, 14, 2, 19, 79, MessageColours.fg, MessageColours.bg);
    console_.printat(14, 3, "Comments:   (press Escape to end)");
    std::string text;
    EDITTEST(console_, text, 14, 1, 20, 80);
    // The count below is taken from block_.CommentLines, so the split has to come first.
    splitcomments(text, block_.CommentLines, CommentLineWidth);
    const int count = countcommentlines(block_);

    const AppendResult result =
        appendrecord(console_, block_.settings, block_.cursor, w, block_.CommentLines, count);
    // A full file has its own message because nothing was written then; for the other errors the
    // text leaves open that part of the word was stored.
    if (result.status == FileStatus::TooManyRecords) {
        message("Not saved: the " + std::string(datafilename(datafileoflanguage(w.language))) +
                    " data file is full (32767 words).",
                "Pack it to make room; the word was not written.", 3);
    } else if (result.status != FileStatus::Ok) {
        message("The word could not be saved completely: " + std::string(statusmessage(result.status)), "", 3);
    } else {
        return "Saved as record " + std::to_string(result.recordnumber) + " of " +
               std::string(datafilename(datafileoflanguage(w.language))) + ".";
    }
    // Both failures end here, and the empty text tells analyseandadd that there is nothing to
    // report as saved.
    return {};
}

}  // namespace numerika
