// The contents of a printout: its format, the limits with their swap test,
// the range they give in the open index, the total and the title.
#include "print/NumPrint.h"

#include "search/KeyCompare.h"
#include "search/KeySearch.h"
#include "print/limits.h"
#include "print/printmenus.h"
#include "print/printtext.h"
#include "shared/wordentry.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/editline.h"
#include "toolkit/savedblock.h"

namespace numerika {

namespace {

// Settles what a printout covers by filling job_ with the format, the range of index positions and
// the title. choosecontents() leads: for a standard index readlimits() takes two limits and puts
// them in ascending order, then findrange() turns them into first and last by searching the open
// index, while a special index is taken whole. The order matters, because findrange() relies on
// limits that readlimits() has already checked. Both searches move the one cursor in block_, so
// each position is copied into job_ before the cursor moves again.
struct LimitPrompts {
    const char* lower;
    const char* upper;
    const char* swapped;
};

// The prompts follow the field the open index orders by.
LimitPrompts limitprompts(RecordField key) {
    if (key == RecordField::Word)
        return {" First word to print: ", "Last word to print: ",
                " Second word is alphabetically lower. Words swapped. "};
    if (key == RecordField::Meaning)
        return {" First meaning to print: ", " Last meaning to print: ",
                " Second meaning is alphabetically lower. Words swapped. "};
    return {" First value to print: ", " Last value to print: ", " Second value is lower. Values swapped. "};
}

}  // namespace

bool NumPrint::choosecontents() {
    drawbackdrop();
    showwindow(console_, formatmenu_, block_.MousePresent);
    restorewindow(console_, formatmenu_);
    const FormatRow* format = chosenrow(FormatMenuRows, formatmenu_.winspec.choice);
    // Leaving here comes before the screen is saved, so there is nothing to restore, and
    // job_.format keeps the None that choosekey() gave it.
    if (!format) return true;  // the device and confirmation menus follow; nothing is printed
    job_.format = format->format;

    // The buffer has to be sized for the full screen before SCRSAVE fills it. SCRREST puts the
    // same area back at the end, also when findrange() fails.
    float size = 0;
    TGSIZE(1, 1, ScreenRows, ScreenCols, size);
    std::string whole(static_cast<std::size_t>(size), ' ');
    SCRSAVE(console_, 1, 1, ScreenRows, ScreenCols, whole);
    CLRWINDW(console_, 5, 2, 19, 79, MessageColours.fg, MessageColours.bg);
    DRAWFRAME(console_, 4, 1, 20, 80);
    console_.printat(5, 3, format->heading);

    bool ok = true;
    if (block_.cursor.indexnumber != SpecialIndexNumber) {
        console_.printat(6, 3, " Enter the lower and upper limits for the printout: ");
        readlimits();
        console_.printat(11, 3, " Searching for matching records.... ");
        ok = findrange();
    } else {
        job_.first = 1;
        job_.last = block_.cursor.count;
    }
    if (ok) {
        // Both ends count, hence the + 1: first 10 and last 12 give 3. plainnumber() brings its
        // own blanks, so the text around it has none.
        console_.printat(15, 3, "A total of" + plainnumber(job_.last - job_.first + 1) + "records will be printed.");
        console_.printat(18, 3, " Enter Title for printout. (Title will be centered on page.) ");
        // The default title has 18 characters, and 58 blanks bring it to the full 76 of the field.
        job_.title = std::string("Numerika Data Base").append(TitleWidth - 18, ' ');
        console_.locate(19, 3);
        int exitcode = 0;
        EDITLINE(console_, job_.title, exitcode);
        console_.pause(1);
    }
    SCRREST(console_, whole);
    return ok;
}

void NumPrint::editfield(int row, const std::string& prompt, std::string& field, const FieldInput& input) {
    console_.printat(row, 3, prompt);
    int exitcode = 0;  // how the field was left does not matter here
    EDITLINE(console_, field, exitcode, input);
    field = std::string(trimblanks(field));
}

void NumPrint::readlimits() {
    const LimitPrompts prompts = limitprompts(job_.key);
    const bool text = istextfield(job_.key);
    const std::size_t width = text ? 30 : 5;
    // Word limits take native letters as their transliteration; a refusal
    // is told on the row of the limits' messages.
    FieldInput input;
    if (job_.key == RecordField::Word)
        input.filter = wordfilter(console_, wordlanguageoffile(block_.cursor.datafile), MessagePlace{10, 3});
    auto readone = [&](int row, const char* prompt, std::string& limit) {
        for (;;) {
            // Made anew on each try, so a refused value is typed again into an empty field.
            std::string field(width, ' ');
            editfield(row, prompt, field, input);
            limit = field;
            // Text is taken as typed, even when empty. An empty value counts as 0, while 40000 has
            // no 16-bit value and is asked for again.
            if (text || limitvalue(limit)) break;
            console_.printat(10, 3, " A value must lie between -32768 and 32767. ");
        }
        // Wipes columns 2 to 79 of the message row once a limit is accepted. The swap message is
        // printed after both limits, so it stays visible.
        console_.printat(10, 2, std::string(78, ' '));
    };
    readone(8, prompts.lower, job_.lowlimit);
    readone(9, prompts.upper, job_.highlimit);
    if (limitsswapped(job_.key, job_.lowlimit, job_.highlimit)) {
        std::swap(job_.lowlimit, job_.highlimit);
        console_.printat(10, 3, prompts.swapped);
    }
}

bool NumPrint::findrange() {
    IndexCursor& cursor = block_.cursor;
    const bool text = istextfield(job_.key);
    auto search = [&](const std::string& limit) {
        return findkey(cursor, job_.key, text ? std::string_view(limit) : std::string_view(),
                       text ? 0 : *limitvalue(limit));
    };
    auto failed = [&](FileStatus s) {
        if (usable(s)) return false;
        notice(std::string(statusmessage(s)));
        return true;
    };

    if (failed(search(job_.lowlimit).status)) return false;
    if (cursor.found != 1)
        console_.printat(12, 3, " No match for lower limit. Assigning nearest record. ");
    job_.first = cursor.position;

    if (failed(search(job_.highlimit).status)) return false;
    if (cursor.found == 1) {
        // Equal keys sit side by side in the index, so the upper end moves on to the last of them.
        // With 26 at positions 10 to 12 and a search that stops at 10, last becomes 12 and the
        // duplicates are printed too.
        const FileStatus s = forwardtolastmatch(cursor, job_.key, text ? std::string_view(job_.highlimit) : "",
                                                text ? 0 : *limitvalue(job_.highlimit));
        if (failed(s)) return false;
    } else {
        console_.printat(13, 3, " No match for upper limit. Assigning nearest record. ");
    }
    // Without an exact match this is the place where the search itself stopped.
    job_.last = cursor.position;
    return true;
}

}  // namespace numerika
