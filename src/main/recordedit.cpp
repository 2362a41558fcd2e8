// The record editor: the EditBar items, each written back to the data file
// at once, and the comment edit with its in-place or append rule.
#include <vector>

#include "analysis/Analyse.h"
#include "main/recorddisplay.h"
#include "shared/comments.h"
#include "shared/screenareas.h"
#include "shared/wordentry.h"
#include "platform/Blanks.h"
#include "records/CommentFile.h"
#include "records/IndexCursor.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/editline.h"
#include "toolkit/edittest.h"
#include "toolkit/menubar.h"
#include "shared/menus.h"

namespace numerika {

namespace {

// The word, language and values of the work record into the record buffer.
void copyanalysis(const WordRecord& from, WordRecord& to) {
    to.word = from.word;
    to.language = from.language;
    to.value1 = from.value1;
    to.value2 = from.value2;
    to.value3 = from.value3;
    to.value4 = from.value4;
}

// Edits text (kept at its width) right after a prompt on row 22.
void editafter(Console& console, std::string_view prompt, std::string& text, const FieldInput& input = {}) {
    console.printat(22, 3, std::string(prompt));
    int exitcode = 0;
    EDITLINE(console, text, exitcode, input);
}

}  // namespace

void RecordDisplay::editrecord() {
    if (!haverecord() || refusewrite(console_, block_.access)) return;
    clearbottom(console_);
    const WordRecord& r = block_.cursor.record;
    WordRecord& work = block_.WorkRecord;
    copyanalysis(r, work);
    work.meaning = r.meaning;
    work.location = r.location;
    for (;;) {
        int choice = 0;
        MENUBAR(console_, 22, 3, block_.EditBar, choice, block_.MousePresent, 1, 7, 9, 3);
        const auto action = chosenaction(EditBarRows, choice).value_or(EditAction::Exit);  // Escape leaves too
        if (action == EditAction::Exit) return;
        setcolour(console_, PanelColours);
        switch (action) {
            case EditAction::Word: editword(); break;
            case EditAction::Meaning: editmeaning(); break;
            case EditAction::Language: editlanguage(); break;
            case EditAction::Location: editlocation(); break;
            case EditAction::Comments: editcomments(); break;
            case EditAction::Exit: break;
        }
    }
}

void RecordDisplay::editword() {
    WordRecord& work = block_.WorkRecord;
    std::string text(work.word.data(), work.word.size());
    clearbottom(console_);
    // The counted units follow each key on row 23; rows 10 and 11 keep the
    // stored values, as row 6 keeps the stored word, until Enter. The
    // language is the one the values will be counted in.
    WordRecord typed = work;
    const std::int16_t language =
        work.language >= 1 && work.language <= 3 ? work.language : LanguageCode::Hebrew;
    const FieldInput input{wordfilter(console_, language), [this, &typed](const std::string& t) {
                               typed.setword(t);
                               analyseword(block_.letters, typed);
                               showunits(console_, block_.letters, typed);
                           }};
    editafter(console_, "New word field (max 30 chars.): ", text, input);
    work.setword(text);
    analyseword(block_.letters, work);
    copyanalysis(work, block_.cursor.record);
    storeandshow("Record modified. Values recalculated.");
}

void RecordDisplay::storeandshow(std::string_view message) {
    if (!writeback()) return;
    showrecord();
    console_.printat(22, 3, message);
    console_.pause(1);
}

void RecordDisplay::editmeaning() {
    WordRecord& r = block_.cursor.record;
    std::string text(r.meaning.data(), r.meaning.size());
    clearbottom(console_);
    editafter(console_, "New meaning (max 30 chars.): ", text);
    r.setmeaning(text);
    storeandshow("Record modified.");
}

void RecordDisplay::editlanguage() {
    clearbottom(console_);
    int choice = 0;
    MENUBAR(console_, 22, 3, block_.LanguageBar, choice, block_.MousePresent, 1, 7, 9, 3);
    const LanguageRow* row = chosenrow(LanguageBarRows, choice);
    if (!row || row->action != LanguageAction::Choose) return;  // No chng, eXit, Escape
    // The record stays in the data file it was found in, whatever its new
    // language: only its code and values change.
    WordRecord& work = block_.WorkRecord;
    work.language = row->language;
    block_.cursor.record.language = work.language;
    analyseword(block_.letters, work);
    copyanalysis(work, block_.cursor.record);
    storeandshow("Record modified. Values recalculated.");
}

void RecordDisplay::editlocation() {
    WordRecord& r = block_.cursor.record;
    std::string text(r.location.data(), r.location.size());
    clearbottom(console_);
    editafter(console_, "New location entry (max 8 chars.)", text);
    r.setlocation(text);
    storeandshow("Record modified.");
}

void RecordDisplay::editcomments() {
    WordRecord& r = block_.cursor.record;
    CLRWINDW(console_, 15, 2, 19, 78, PanelColours.fg, PanelColours.bg);
    clearbottom(console_);

    std::vector<CommentRecord> old;
    std::string text;
    if (r.commentstart != 0) {
        // Lines missing from the file are simply not offered for editing.
        readwordcomments(commentpath(), r, old);
        for (const CommentRecord& line : old) text += std::string(trimblanks(line.trimmed())) + " ";
    }
    for (std::string& line : block_.CommentLines) line.assign(CommentLineWidth, ' ');
    console_.printat(22, 3, "Type in new comment (max 76 characters/line).");
    console_.printat(23, 3, "Press Escape end.");
    EDITTEST(console_, text, 14, 1, 20, 80);
    splitcomments(text, block_.CommentLines, CommentLineWidth);
    const int n = countcommentlines(block_);

    std::int32_t start = 0;
    if (n > 0) {
        CommentFile file;
        FileStatus s = file.open(commentpath(), OpenMode::ReadWriteCreate);
        if (s != FileStatus::Ok) {
            note(statusmessage(s));
            return;
        }
        // New lines always go to the end of the file and are on disk before
        // the record switches to them: a fault at any write leaves the word
        // with either its old lines or its new ones, never a mix. The old
        // lines stay behind until the comment file is packed.
        start = static_cast<std::int32_t>(file.nextstart());
        for (int j = 0; j < n && s == FileStatus::Ok; ++j)
            s = file.write(start + j, CommentRecord::fromtext(block_.CommentLines[static_cast<std::size_t>(j)]));
        if (s == FileStatus::Ok && !file.sync()) s = FileStatus::WriteFailed;
        if (s != FileStatus::Ok) {
            // The record keeps pointing at its old lines.
            note(statusmessage(s));
            return;
        }
    }
    r.commentstart = start;
    r.commentcount = static_cast<std::int16_t>(n);
    if (!writeback()) return;
    console_.printat(24, 3, "Comment record modified.");
    console_.pause(1);
    console_.printat(24, 3, std::string(74, ' '));
}

}  // namespace numerika
