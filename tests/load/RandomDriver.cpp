// The load test's input: one check per request for input names the screen
// and queues what a restless user might press there.
#include "RandomDriver.h"

#include <array>

#include "platform/Keys.h"
#include "records/WordRecord.h"

namespace numerika::load {

namespace {

// Enough to see how a failure came about without printing the whole run.
constexpr std::size_t RecentEvents = 40;

bool has(const ScriptedConsole& c, int row, std::string_view text) {
    return c.rowraw(row).find(text) != std::string::npos;
}

bool anywhere(const ScriptedConsole& c, std::string_view text) {
    for (int r = 1; r <= ScreenRows; ++r)
        if (has(c, r, text)) return true;
    return false;
}

// The text of the cursor's row left of the cursor.
std::string leftofcursor(const ScriptedConsole& c) {
    const int col = c.cursorcol();
    return col > 1 ? c.text(c.cursorrow(), 1, col - 1) : std::string();
}

// Codes from 256 up are extended keys and show the scan code, so 18432 becomes "scan 72". Space
// and control codes show as numbers, since they would be invisible in the report: Enter is "#13".
std::string describe(int code) {
    if (code >= 256) return "scan " + std::to_string(code / 256);
    if (code >= 33 && code <= 126) return std::string(1, static_cast<char>(code));
    return "#" + std::to_string(code);
}

// Letters as the transliterations use them: capitals for single letters, a
// capital and a small letter for the two-letter units.
constexpr std::array<const char*, 34> Units{"A", "B",  "G",  "D", "H",  "V",  "Z",  "Ch", "T", "I",  "Y", "K",
                                            "L", "M",  "N",  "S", "O",  "P",  "Ph", "Tz", "Q", "R",  "Sh", "Th",
                                            "E", "Et", "Om", "F", "X",  "Ps", "U",  "C",  "a", "e"};

// Keys that work inside a line. Enter and Escape are left out because editor() draws them
// separately, with their own odds.
constexpr std::array<int, 11> EditKeys{key::Left,  key::Right,    key::Home,      key::End,      key::Backspace,
                                       key::Delete, key::Insert,  key::CtrlLeft,  key::CtrlRight, key::Up,
                                       key::Down};
// Drawn by menu() and at the exit question. Enter and Escape are absent here too, as they would
// choose or leave.
constexpr std::array<int, 16> MoveKeys{key::Up,       key::Down,     key::Left,     key::Right,  key::Home,
                                       key::End,      key::PageUp,   key::PageDown, key::Space,  key::Tab,
                                       key::F1,       key::F10,      key::CtrlHome, key::CtrlEnd, key::Insert,
                                       key::Delete};

}  // namespace

// The state moves by a fixed odd step and the result is mixed from a copy, so no state repeats
// before 2^64 draws. The same seed gives the same draws, and the same run as long as the screens
// are the same.
std::uint64_t SplitMix::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Names the screen by the first test that fits, so the order matters: text left behind by an outer
// screen must not win over the prompt on top of it. The names are compared as strings in queue(),
// editor() and typetext(), and those ending in " message" are treated alike, so renaming one means
// changing it there too.
std::string screenkind(const ScriptedConsole& c) {
    // Prompts that read a typed line or a field, by their text.
    if (anywhere(c, "Put disk with")) return "disk prompt";
    if (has(c, 24, "Delete this record:")) return "delete prompt";
    if (has(c, 23, "Press any key to continue.") || has(c, 24, "Press any key to continue.")) return "notice";
    if (has(c, 23, "Index already exists. Erase it?")) return "erase question";
    if (has(c, 22, "search for (max 30 chars)")) return "search word prompt";
    if (has(c, 22, "Value to search for")) return "search value prompt";
    // Messages that stay for a second or two.
    if (has(c, 22, "is full (32767 words)")) return "data file full message";
    if (has(c, 22, "Record modified") || has(c, 24, "Comment record modified.")) return "modified message";
    if (has(c, 24, "* Record deleted") || has(c, 24, "* Record recovered") || has(c, 24, "Not a deleted record."))
        return "delete message";
    // A visible cursor, or a question mark and space before it, means a line is being typed.
    // Without this test the labels below could match while a bar menu has the keys.
    const bool editing = c.cursorvisible() || leftofcursor(c).find("? ") != std::string::npos;
    if (editing) {
        const int row = c.cursorrow();
        if (has(c, 22, "New word field")) return "edit word";
        if (has(c, 22, "New meaning")) return "edit meaning";
        if (has(c, 22, "New location entry")) return "edit location";
        if (has(c, 22, "Type in new comment")) return "edit comment";
        if (has(c, 2, "Analyse and add words")) {
            // All fields of this screen share the title in row 2, so the cursor's row tells them
            // apart.
            if (row == 7) return "analyse word";
            if (row == 12) return "analyse meaning";
            if (row == 13) return "analyse location";
            if (row >= 15 && row <= 19) return "analyse comment";
        }
        if (has(c, 7, "Enter the text/numbers you want to find")) return "special terms";
        if (has(c, 22, "Name for index:")) return "special index name";
        if (has(c, 5, " Enter name for output file. ")) return "print file name";
        if (row == 19 && has(c, 18, " Enter Title for printout.")) return "print title";
        if (row == 8 || row == 9) {
            if (has(c, row, "to print:")) return "print limits";
        }
        // Leaves out the first letter so that both "Name" and "name" fit.
        const std::string left = leftofcursor(c);
        if (left.find("ame") != std::string::npos) return "name prompt";
        // A line nobody has named. It may still ask for a file name, which is why typetext() keeps
        // slashes out of it.
        return "other editor";
    }
    // Windows and bar menus, the innermost first.
    if (anywhere(c, " Press 'Y' to confirm exit. ")) return "exit question";
    if (anywhere(c, " Press <ESC> key to cancel printout. ")) return "listing";
    if (anywhere(c, "Proceed with printout")) return "print confirm";
    if (anywhere(c, " Select output device: ")) return "print device";
    if (anywhere(c, "Compact printout")) return "print format";
    if (anywhere(c, " Key Printout On: ")) return "print key menu";
    if (anywhere(c, " Select Index To Use ")) return "special index picker";
    if (anywhere(c, " Build Index On: ")) return "special field menu";
    if (anywhere(c, " Which Data File? ")) return "special data file menu";
    if (anywhere(c, " File Maintenance Menu ")) return "maintenance menu";
    if (anywhere(c, " SEARCH THE DATA BASE ")) return "search menu";
    if (anywhere(c, " Main Menu ")) return "main menu";
    if (has(c, 22, "Next") && has(c, 22, "Recover")) return "record bar";
    if (has(c, 22, "Word") && has(c, 22, "lOcation")) return "edit bar";
    // The same bar serves two screens; the title in row 2 decides which.
    if (has(c, 22, "No chng")) return has(c, 2, "Analyse and add words") ? "analyse language bar" : "edit language bar";
    if (has(c, 22, "Save to disk")) return "save bar";
    if (has(c, 22, "More") && has(c, 22, "eXit")) return "more bar";
    // "No" is also found inside "No chng", so this loose test comes after the bars with more
    // telling words.
    if (has(c, 22, "No") && has(c, 22, "Yes")) return "keep index bar";
    if (c.text(25, 1, 21) == "Device not available.") return "device message";
    return "other";
}

RandomDriver::RandomDriver(std::uint64_t seed, long budget) : random_(seed), budget_(budget) {}

// Queues the first check; step() queues each one after that. The check holds a pointer to this
// driver, which must therefore live as long as the console may run it.
void RandomDriver::attach(ScriptedConsole& console) {
    console.check([this](ScriptedConsole& c) { step(c); });
}

// The lock guards the list alone, so recent() can be read from another thread while the run goes
// on. Each line starts with the screen name, which step() sets before it queues anything.
void RandomDriver::note(std::string what) {
    const std::lock_guard lock(recentlock_);
    recent_.push_back(current_ + ": " + what);
    // Trimmed after adding, so at most 40 lines stay and the oldest goes first.
    if (recent_.size() > RecentEvents) recent_.pop_front();
}

std::string RandomDriver::recent() const {
    const std::lock_guard lock(recentlock_);
    std::string out;
    for (const std::string& line : recent_) out += "  " + line + "\n";
    return out;
}

// Queues one key, counts it and notes it; text and menu choices pass through here so that none is
// missing from the report.
void RandomDriver::key(ScriptedConsole& console, int code) {
    console.key(code);
    ++sent_;
    note(describe(code));
}

// Runs when the program asks for input: it names the screen, queues something that suits it and
// then queues itself again for the next request.
void RandomDriver::step(ScriptedConsole& console) {
    if (spent() || runaway_) return;  // nothing more: the program's next wait ends the run
    // A bare counter that orders no other data, so relaxed is enough.
    steps_.fetch_add(1, std::memory_order_relaxed);
    current_ = screenkind(console);
    ++screens_[current_];
    if (current_ == "listing" && !random_.chance(1)) {
        // The listing polls for Escape after each record; an empty mouse
        // report answers the poll without a key.
        if (++idle_ > 200 * budget_ + 2'000'000) {
            runaway_ = true;
            return;
        }
        // When chance(1) does come up, the other branch runs instead and queue() sends Escape to
        // cancel the listing.
        console.motion(0, 0);
    } else {
        // Now and then nothing is pressed for a while, so pauses run out.
        if (random_.chance(8)) {
            console.motion(0, 0);
            ++idle_;
        }
        queue(console, current_);
    }
    // Queued last, behind the events just added, so the next look at the screen comes after the
    // program has taken them. Without this line the input would stop here.
    console.check([this](ScriptedConsole& c) { step(c); });
}

// In the calls to menu() a letter given twice is drawn twice as often: in "1123456789AABB" the 1,
// A and B each have 2 chances in 14, the others 1. The last argument holds keys that leave or
// cancel, kept rarer so that the run stays in a screen for a while.
void RandomDriver::queue(ScriptedConsole& c, const std::string& screen) {
    if (screen == "main menu") return menu(c, "SSAAPPFFEE", "");
    if (screen == "search menu") return menu(c, "1123456789AABB", "C");
    if (screen == "record bar") return menu(c, "NNLLFEEEDRS", "X");
    if (screen == "edit bar") return menu(c, "WWMLLOCC", "X");
    if (screen == "analyse language bar") return menu(c, "NHHEEGG", "X");
    if (screen == "edit language bar") return menu(c, "NHEG", "X");
    if (screen == "save bar") return menu(c, "YYYN", "");
    if (screen == "more bar") return menu(c, "M", "X");
    if (screen == "keep index bar") return menu(c, "NY", "");
    if (screen == "maintenance menu") return menu(c, "1234567", "0");
    if (screen == "print key menu") return menu(c, "1123456789A", "B");
    if (screen == "print format") return menu(c, "CML", "");
    if (screen == "print device") return menu(c, "1234555", "6");
    if (screen == "print confirm") return menu(c, "PPP", "C");
    if (screen == "special data file menu") return menu(c, "HE", "R");
    if (screen == "special field menu") return menu(c, "1234567", "R");
    // There are no hot keys to draw from here, so menu() turns the shares for hot and rare keys
    // into Enter.
    if (screen == "special index picker") return menu(c, "", "");
    if (screen == "listing") return key(c, key::Escape);
    if (screen == "exit question") {
        const int r = random_.below(100);
        // Of 100 draws 45 refuse, 12 send a key that is no answer, 13 a random small letter, which
        // may itself be y or n, and 30 confirm. Most exits are thus refused, yet nummain still
        // gets restarted now and then.
        if (r < 45) return key(c, 'n');
        if (r < 57) return key(c, MoveKeys[static_cast<std::size_t>(random_.below(MoveKeys.size()))]);
        if (r < 70) return key(c, 'a' + random_.below(26));
        return key(c, random_.chance(50) ? 'Y' : 'y');
    }
    if (screen.ends_with(" message")) {
        // A message on show for a second or two: let it run out, or end it
        // with one key, which the screen after it then takes. Never a run of
        // keys that would be typed ahead into prompts nobody has seen.
        if (random_.chance(50)) {
            c.motion(0, 0);
            ++idle_;
            return;
        }
        // Hot keys of the bars that may follow the message, so a key that ends it can also act on
        // the next screen.
        return menu(c, "NLFEDRSWMLOCX", "");
    }
    if (screen == "disk prompt") return key(c, key::Enter);
    if (screen == "notice") return key(c, random_.chance(50) ? key::Enter : 'a' + random_.below(26));
    if (screen == "delete prompt" || screen == "erase question") {
        // A mark drops the word's 30th character: a word that would lose a
        // letter is not marked, so every record keeps the word its values
        // were computed from.
        const bool mayloseletter =
            screen == "delete prompt" && trimright(c.text(6, 9, 38)).size() >= WordWidth - 1;
        const int r = random_.below(100);
        // For a word at risk there is no Y and no random text either, since that could contain
        // one: half the time an n is typed, otherwise Enter goes alone.
        if (mayloseletter) {
            if (r < 50) key(c, 'n');
        } else if (r < 45) {
            key(c, random_.chance(50) ? 'y' : 'Y');
        } else if (r < 65) {
            key(c, 'n');
        } else if (r < 80) {
            typetext(c, screen);
        }
        // Ends the answer in every branch; from 80 up, and for the other half of the words at
        // risk, it is the whole answer.
        return key(c, key::Enter);
    }
    if (screen == "other") {
        const int r = random_.below(100);
        // An unrecognised screen gets 25 in 100 Enter, 15 Escape, 40 a menu key and 20 a click, so
        // that the run finds a way out of it.
        if (r < 25) return key(c, key::Enter);
        if (r < 40) return key(c, key::Escape);
        if (r < 80) return menu(c, "123456789ABCDEFGHILMNOPRSWXY", "");
        return click(c);
    }
    // What is left takes typed text. A new name in screenkind() that has no branch above ends up
    // here as well.
    return editor(c, screen);
}

// Out of 100 draws: 51 a hot key, 12 a rare one, 11 Enter, 8 a movement key, 6 Escape, 7 a click,
// 3 a mouse movement and 2 any code at all. An empty list hands its share to Enter.
void RandomDriver::menu(ScriptedConsole& c, const std::string& hotkeys, const std::string& rare) {
    const int r = random_.below(100);
    if (r < 51 && !hotkeys.empty()) {
        const char k = hotkeys[static_cast<std::size_t>(random_.below(static_cast<int>(hotkeys.size())))];
        // Capitals are sometimes sent small, as both must work; digits pass unchanged.
        return key(c, random_.chance(15) && k >= 'A' && k <= 'Z' ? k - 'A' + 'a' : k);
    }
    if (r < 63) {
        if (!rare.empty() && r >= 51) return key(c, rare[static_cast<std::size_t>(random_.below(static_cast<int>(rare.size())))]);
        return key(c, key::Enter);
    }
    if (r < 74) return key(c, key::Enter);
    if (r < 82) return key(c, MoveKeys[static_cast<std::size_t>(random_.below(MoveKeys.size()))]);
    if (r < 88) return key(c, key::Escape);
    if (r < 95) return click(c);
    if (r < 98) {
        // A vertical movement of 10 to 49 steps, up or down with equal odds.
        const int dy = (random_.chance(50) ? 1 : -1) * (10 + random_.below(40));
        c.motion(0, dy);
        ++sent_;
        return note("motion " + std::to_string(dy));
    }
    // Any other code, '/' and '\' aside: no name typed here may leave the workspace.
    int code = 1 + random_.below(255);
    if (code == '/' || code == '\\') code = '.';
    // Sometimes an extended key, scan codes 1 to 132, takes the place of the plain code.
    if (random_.chance(20)) code = key::scan(1 + random_.below(132));
    return key(c, code);
}

// Aims 60 clicks in 100 at rows 6 to 20 and columns 16 to 65, where windows open, 25 at the bar
// menus in row 22, and the rest anywhere on the screen.
void RandomDriver::click(ScriptedConsole& c) {
    int row = 1 + random_.below(ScreenRows);
    int col = 1 + random_.below(ScreenCols);
    const int where = random_.below(100);
    if (where < 60) {
        row = 6 + random_.below(15);
        col = 16 + random_.below(50);
    } else if (where < 85) {
        row = 22;
        col = 3 + random_.below(70);
    }
    const bool both = random_.chance(4);
    const bool right = !both && random_.chance(5);
    // With both, the two buttons go down together; otherwise right decides which one does. The two
    // flags never hold at once.
    c.mouse(row, col, !right, right || both);
    // Released at the same spot, so no button stays down for the next screen. Press and release
    // count as two events but share one line in the report.
    c.mouse(row, col, false, false);
    sent_ += 2;
    note("click " + std::to_string(row) + "," + std::to_string(col) + (both ? " both" : right ? " right" : ""));
}

void RandomDriver::editor(ScriptedConsole& c, const std::string& screen) {
    const bool comment = screen == "analyse comment" || screen == "edit comment";
    const int r = random_.below(100);
    if (r < 68) {
        typetext(c, screen);
        // Comments are often left without Enter or Escape, so that later steps go on typing into
        // the same text and reach the ends of its lines. Other fields are mostly closed at once.
        if (comment) {
            if (random_.chance(20)) key(c, key::Enter);
            if (random_.chance(30)) key(c, key::Escape);
        } else if (random_.chance(80)) {
            key(c, key::Enter);
        }
        return;
    }
    // Typing takes 68 draws in 100, then an editing key 16, Escape 6, Enter 6, a click 2 and any
    // extended key 2. Fields left open above are what gives the editing keys text to work on.
    if (r < 84) return key(c, EditKeys[static_cast<std::size_t>(random_.below(EditKeys.size()))]);
    if (r < 90) return key(c, key::Escape);
    if (r < 96) return key(c, key::Enter);
    if (r < 98) return click(c);
    return key(c, key::scan(1 + random_.below(132)));
}

// Types text to suit the field, at times none, and leaves Enter to the caller, so one text may be
// built up over several steps.
void RandomDriver::typetext(ScriptedConsole& c, const std::string& screen) {
    // Names of files: plain letters and digits only, so every file the run
    // makes stays in the workspace.
    if (screen == "special index name" && random_.chance(85)) {
        // A few names again and again, so that saved indexes pile up and an
        // existing one is met.
        const int n = 1 + random_.below(2);
        // One or two characters out of five make just 30 possible names, so repeats come soon.
        // When the draw above fails, the general name rule below applies instead.
        for (int i = 0; i < n; ++i) key(c, "spl1X"[random_.below(5)]);
        return;
    }
    if (screen == "print file name" || screen == "special index name" || screen == "name prompt") {
        // Types nothing, so an Enter from editor() accepts what the prompt offers.
        if (random_.chance(60)) return;  // the default name
        const int n = 1 + random_.below(8);
        for (int i = 0; i < n; ++i) key(c, random_.chance(70) ? 'a' + random_.below(26) : '0' + random_.below(10));
        return;
    }
    if (screen == "special terms") {
        // Short terms match many records; now and then a second line.
        const int terms = 1 + random_.below(3);
        for (int t = 0; t < terms; ++t) {
            // One of six separators between terms. The backslash is harmless here because this
            // text is searched for and names no file.
            if (t > 0) key(c, ",;:|\\\""[random_.below(6)]);
            if (random_.chance(30)) {
                for (int i = 0, n = 1 + random_.below(3); i < n; ++i) key(c, '0' + random_.below(10));
            } else {
                for (const char* p = Units[static_cast<std::size_t>(random_.below(Units.size()))]; *p != '\0'; ++p)
                    key(c, static_cast<unsigned char>(*p));
            }
        }
        if (random_.chance(10)) key(c, '+');
        return;
    }
    // Limits can be numbers or words, so half of them go on to the general text below.
    const bool number = screen == "search value prompt" || (screen == "print limits" && random_.chance(50));
    if (number) {
        if (random_.chance(30)) key(c, '-');
        // Usually one to four digits, at times up to seven, so that values beyond 32767 are tried
        // as well.
        const int n = 1 + random_.below(random_.chance(10) ? 7 : 4);
        for (int i = 0; i < n; ++i) key(c, '0' + random_.below(10));
        // A letter after the digits shows how the field deals with input that is not a number.
        if (random_.chance(5)) key(c, 'x');
        return;
    }
    const int r = random_.below(100);
    if (r < 15) {
        // Any byte at all: control codes, box glyphs, 127, 155, 255.
        const int n = 1 + random_.below(6);
        for (int i = 0; i < n; ++i) {
            // Covers 1 to 255, leaving out 0. The substitutions below keep a path separator out of
            // a possible file name and turn Enter and Escape into 255.
            int code = 1 + random_.below(255);
            if (screen == "other editor" && (code == '/' || code == '\\')) code = '.';  // may be a name
            // Enter and Escape come only at the end of a run, so no run spills
            // over into the next screen.
            if (code == key::Enter || code == key::Escape) code = 255;
            key(c, code);
        }
        return;
    }
    const bool prose = screen == "analyse comment" || screen == "edit comment" || screen == "print title";
    // Comments and titles get up to six words, enough to run past a short line; other fields get
    // one.
    const int words = prose ? 1 + random_.below(6) : 1;
    for (int w = 0; w < words; ++w) {
        if (w > 0) key(c, ' ');
        const int n = 1 + random_.below(7);
        // Up to seven units of one or two letters each. Setting bit 0x20 makes a capital small
        // ('C', 0x43, becomes 'c', 0x63), so some words hold letters in a case the transliteration
        // does not expect.
        for (int i = 0; i < n; ++i)
            for (const char* p = Units[static_cast<std::size_t>(random_.below(Units.size()))]; *p != '\0'; ++p)
                key(c, random_.chance(10) ? (*p | 0x20) : static_cast<unsigned char>(*p));
    }
}

}  // namespace numerika::load
