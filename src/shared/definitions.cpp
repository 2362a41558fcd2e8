// The window definitions and bar-menu lists of the programs: colours,
// places, titles and footers, and the lines and bar items of the menu tables,
// exactly as the screens use them.
#include <string_view>

#include "shared/SharedBlock.h"
#include "shared/menus.h"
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

// A window's title, footer and lines, the lines from a menu table.
template <class Row, std::size_t N>
void define(MenuWindow& w, std::string_view title, const std::string& footer, const Row (&rows)[N]) {
    w.title = std::string(title);
    w.footer = footer;
    w.lines = menulines(rows);
}

template <class Row, std::size_t N>
std::vector<BarMenuItem> bar(const Row (&rows)[N]) {
    std::vector<BarMenuItem> out;
    for (const Row& row : rows) out.emplace_back(std::string(row.name), std::string(row.help));
    return out;
}

}  // namespace

void setupdefinitions(SharedBlock& b) {
    // Up arrow, blank, down arrow, blank, left triangle, horizontal line,
    // lower-right corner: the arrow keys and Enter.
    b.MenuHint = std::string(" <Character> ") + "\x18\x20\x19\x20\x11\xC4\xD9" + " or use mouse ";

    place(b.CountWindow.winspec, 0, 2, 20, 10, {PanelColours, PanelColours, {0, 0}, {0, 0}, {0, 0}});
    b.CountWindow.title.clear();
    b.CountWindow.footer.clear();
    b.CountWindow.lines.assign(2, std::string());  // the count lines, formed on every pass

    place(b.MainMenu.winspec, 2, 2, 8, 22, MenuWindowColours);
    define(b.MainMenu, " Main Menu ", b.MenuHint, MainMenuRows);

    place(b.ExitWindow.winspec, 1, 1, 20, 25, {{7, 2}, {7, 2}, {6, 0}, {0, 6}, {0, 6}});
    b.ExitWindow.title.clear();
    b.ExitWindow.footer.clear();
    b.ExitWindow.lines = {" Press 'Y' to confirm exit. ", " any other key to continue. ", ""};

    place(b.SearchMenu.winspec, 2, 2, 8, 16, SearchWindowColours);
    define(b.SearchMenu, " SEARCH THE DATA BASE ", b.MenuHint, SearchMenuRows);

    place(b.MaintenanceMenu.winspec, 2, 2, 8, 20, {MenuFrameColours, MenuFrameColours, {15, 0}, {0, 7}, {0, 7}});
    define(b.MaintenanceMenu, " File Maintenance Menu ", b.MenuHint, MaintenanceMenuRows);

    place(b.DataFileMenu.winspec, 2, 2, 5, 21, SearchWindowColours);
    define(b.DataFileMenu, " Which Data File? ", b.MenuHint, DataFileMenuRows);

    place(b.FieldMenu.winspec, 2, 2, 11, 17, SearchWindowColours);
    define(b.FieldMenu, " Build Index On: ", b.MenuHint, FieldMenuRows);

    b.RecordBar = bar(RecordBarRows);
    b.EditBar = bar(EditBarRows);
    b.LanguageBar = bar(LanguageBarRows);
    b.SaveBar = bar(SaveBarRows);
    b.KeepIndexBar = bar(KeepIndexBarRows);
    b.MoreBar = bar(MoreBarRows);
}

}  // namespace numerika
