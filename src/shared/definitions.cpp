// The window definitions and bar-menu lists of the programs: colours,
// places, lines, titles, footers and bar items, exactly as the screens use them.
#include <string_view>

#include "shared/SharedBlock.h"
#include "toolkit/colours.h"

namespace numerika {

namespace {

// The search menus: frame and text blue on grey, the chosen line light red
// on blue, title and footer red on grey.
constexpr WindowColours SearchWindowColours{PanelColours, PanelColours, SearchHighlightColours, MenuFrameColours,
                                            MenuFrameColours};

// Fields 1..14 of a WindowSpec; choice stays as it was.
void place(WindowSpec& s, int mode, int edge, int top, int left, const WindowColours& colours) {
    // The arguments come as plain int and are narrowed here by an explicit cast; screen places and
    // modes are small, but a value beyond 16 bits would change without any error.
    auto v = [](int x) { return static_cast<std::int16_t>(x); };
    s.mode = v(mode);
    s.edge = v(edge);
    s.top = v(top);
    s.left = v(left);
    setwindowcolours(s, colours);
}

// Replaces only the texts of the window. Its winspec and the buffer with the screen saved under it
// are left alone. The footer is copied, so a later change to MenuHint does not reach windows
// already defined.
void define(MenuWindow& w, std::string_view title, const std::string& footer,
            std::initializer_list<std::string_view> lines) {
    w.title = std::string(title);
    w.footer = footer;
    // Assigning instead of appending lets the setup run again on a filled or handed-over block
    // without doubling the menu lines.
    w.lines.assign(lines.begin(), lines.end());
}

// Builds a fresh list in the order given, which replaces the old one at the call. In each bar
// below the items have one capital apiece and no two share it: Edit has E, so the way out is
// written eXit, and lOcation leaves L to Language.
std::vector<BarMenuItem> bar(std::initializer_list<std::pair<std::string_view, std::string_view>> items) {
    std::vector<BarMenuItem> out;
    for (const auto& [name, help] : items) out.emplace_back(name, help);
    return out;
}

}  // namespace

// MenuHint has to be formed before the windows, because define copies it into their footers; set
// later, it would leave them with the old or an empty text.
void setupdefinitions(SharedBlock& b) {
    // Up arrow, blank, down arrow, blank, left triangle, horizontal line,
    // lower-right corner: the arrow keys and Enter.
    b.MenuHint = std::string(" <Character> ") + "\x18\x20\x19\x20\x11\xC4\xD9" + " or use mouse ";

    // The colour pairs run frame, text, chosen line, title, footer. Title and footer are empty
    // here, so their zero pairs have nothing to colour.
    place(b.CountWindow.winspec, 0, 2, 20, 10, {PanelColours, PanelColours, {0, 0}, {0, 0}, {0, 0}});
    b.CountWindow.title.clear();
    b.CountWindow.footer.clear();
    // Running the setup again also drops counts formed earlier and leaves two empty lines.
    b.CountWindow.lines.assign(2, std::string());  // the count lines, formed on every pass

    place(b.MainMenu.winspec, 2, 2, 8, 22, MenuWindowColours);
    define(b.MainMenu, " Main Menu ", b.MenuHint,
           {"Search data base", "Analyse words and add to data base", "Printouts", "File and index maintenance",
            "Exit to DOS"});

    // Unlike the menus this window has mode 1 and no hint in the footer, since its own lines say
    // which keys answer.
    place(b.ExitWindow.winspec, 1, 1, 20, 25, {{7, 2}, {7, 2}, {6, 0}, {0, 6}, {0, 6}});
    define(b.ExitWindow, "", "", {" Press 'Y' to confirm exit. ", " any other key to continue. ", ""});

    place(b.SearchMenu.winspec, 2, 2, 8, 16, SearchWindowColours);
    // Labels stay one character long, as the hint's <Character> asks, so the tenth line is A and
    // not 10. The deeper indent groups 2 and 3 under the Hebrew and Greek words and 5 to 9 under
    // the Enochian words.
    define(b.SearchMenu, " SEARCH THE DATA BASE ", b.MenuHint,
           {" 1. Hebrew and Greek Words", " 2.   Hebrew normal values", " 3.   Hebrew with final values",
            " 4. Enochian words", " 5.   Enochian Aurum Solis values", " 6.   Enochian - Base-eight system",
            " 7.   Enochian - Greek equivalent values", " 8.   Enochian - Hebrew equivalent values",
            " 9.   Enochian meanings", " A. Build special index", " B. Load special index",
            " C. Return to Main Menu"});

    place(b.MaintenanceMenu.winspec, 2, 2, 8, 20, {MenuFrameColours, MenuFrameColours, {15, 0}, {0, 7}, {0, 7}});
    // Label and place differ at the end: 0 stands on the eighth line, after 7.
    define(b.MaintenanceMenu, " File Maintenance Menu ", b.MenuHint,
           {"1. Pack Hebrew / Greek data file", "2. Pack Enochian data file", "3. Pack Comment file",
            "4. Sort Hebrew / Greek file only", "5. Sort Enochian file only", "6. Check indexes / sort bad indexes",
            "7. Sort all files", "0. Return to Main Menu"});

    place(b.DataFileMenu.winspec, 2, 2, 5, 21, SearchWindowColours);
    // The blanks after the first item count: they bring it from 24 to 33 characters, the longest
    // line, and WINDOWS pads the others to it. Trimming them would narrow the whole window.
    define(b.DataFileMenu, " Which Data File? ", b.MenuHint,
           {"Hebrew / Greek data file         ", "Enochian data file", "Return to Search menu"});

    place(b.FieldMenu.winspec, 2, 2, 11, 17, SearchWindowColours);
    // One list serves both data files, so items 4 and 5 each name a Hebrew and an Enochian
    // reading. The width comes from these two lines, 40 characters each, not from the padded last
    // one.
    define(b.FieldMenu, " Build Index On: ", b.MenuHint,
           {"1. Word", "2. Meaning", "3. Location Indicator", "4. Hebrew normal or Enochian Aurum Solis",
            "5. Hebrew final or Enochian Octal method", "6. Greek equivalent values", "7. Hebrew equivalent values",
            "Return to Search menu            "});

    b.RecordBar = bar({{"Next", "Display the next record"},
                       {"Last", "Display the previous record"},
                       {"Find", "Search for another value using the same key field"},
                       {"Edit", "Edit the displayed record"},
                       {"Delete", "Mark the displayed record for deletion"},
                       {"Recover", "Unmark deleted record"},
                       {"Show all", "Brief display of all matching records"},
                       {"eXit", "Return to the Search menu"}});
    b.EditBar = bar({{"Word", "Modify the Word field"},
                     {"Meaning", "Modify the Meaning field"},
                     {"Language", "Modify the Language Type indicator"},
                     {"lOcation", "Modify the Location indicator"},
                     {"Comments", "Change the comment field"},
                     {"eXit", "Return to the previous menu"}});
    b.LanguageBar = bar({{"No chng", "Retain current setting"},
                         {"Hebrew", "Select Hebrew as analysis language"},
                         {"Enochian", "Select Enochian as analysis language"},
                         {"Greek", "Select Greek as analysis language"},
                         {"eXit", "Return to Main Menu"}});
    // Yes stands first here but No stands first in KeepIndexBar, so the same position means
    // opposite answers in the two bars.
    b.SaveBar = bar({{"Yes", "Save this word to the disk file"}, {"No", "Continue without saving this word"}});
    b.KeepIndexBar = bar({{"No", "Do not save this special index"}, {"Yes", "Rename index for later use"}});
    b.MoreBar = bar({{"More", "Show next page of matching items"}, {"eXit", "Return to single-record display"}});
}

}  // namespace numerika
