// The pick list: a shadowed box of names with one highlighted line, turned
// page by page; and the special-index picker that offers the saved indexes.
#include "shared/picklist.h"

#include <algorithm>

#include "search/termindexfile.h"
#include "platform/FileSystem.h"
#include "platform/Keys.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/halfeven.h"
#include "toolkit/keycode.h"
#include "toolkit/savedblock.h"

namespace numerika {

namespace {

// Shows a boxed list of names over the current screen and turns keys into a result: a name's
// number from 1, or a negative code. picklist checks and measures first, saves the cells it will
// cover, draws the frame, and hands the keys to a PickList, whose page and line alone fix the
// current name. When that returns, the screen and cursor are put back. choosespecialindex loops
// around picklist until a listed index passes its check or the list is left without a choice.
constexpr int DisabledToneHz = 660;
constexpr int DisabledToneTicks = 2;
constexpr int DefaultRows = 22;

// Pair i (0..4) of the colour codes; a missing code reads as 0.
ColourPair colourpair(std::string_view colours, std::size_t i) {
    // The cast to unsigned char keeps codes above 127 from turning negative. Pair 4 reads
    // positions 8 and 9, so a full string has ten characters.
    auto code = [&](std::size_t at) { return at < colours.size() ? static_cast<unsigned char>(colours[at]) : 0; };
    return ColourPair{code(2 * i), code(2 * i + 1)};
}

// The list on the screen: one page of rows names at a time.
class PickList {
public:
    // The initialisers run in the order the members are declared, so shown_ and rows_ must stay
    // above k_ and lastpage_, which are worked out from them. With 23 names and 10 rows, lastpage_
    // is 22 / 10 = 2; with 20 names it is 19 / 10 = 1, so a full last page adds no empty one. rows
    // must be at least 1.
    PickList(Console& console, std::string_view colours, std::vector<std::string> shown, std::span<const int> enabled,
             int top, int left, int rows)
        : console_(console),
          enabledcolour_(colourpair(colours, 0)),
          disabledcolour_(colourpair(colours, 1)),
          hilitecolour_(colourpair(colours, 4)),
          shown_(std::move(shown)),
          enabled_(enabled),
          top_(top),
          left_(left),
          rows_(rows),
          k_(static_cast<int>(shown_.size())),
          lastpage_((k_ - 1) / rows_) {}

    // Runs the keys until a choice; the number or an arrow's result.
    int run() {
        showpage();
        for (;;) {
            const int k = KEYCODE(console_);
            switch (k) {
                case key::Enter:
                    // The highlight may rest on a disabled name; its flag is tested only here, and
                    // a refusal leaves the list as it stands.
                    if (isenabled(current())) return current();
                    console_.tone(DisabledToneHz, DisabledToneTicks);
                    break;
                case key::Left: return PickResult::LeftArrow;
                case key::Right: return PickResult::RightArrow;
                case key::Home:
                    page_ = 0;
                    line_ = 1;
                    showpage();
                    break;
                case key::End:
                    page_ = lastpage_;
                    line_ = k_ - lastpage_ * rows_;
                    showpage();
                    break;
                case key::Up:
                    if (line_ > 1) {
                        moveto(line_ - 1);
                    } else if (page_ > 0) {
                        --page_;
                        // Only the last page can be short, so the page before is full and its
                        // bottom line holds a name.
                        line_ = rows_;
                        showpage();
                    }
                    break;
                case key::Down:
                    if (line_ < onpage()) {
                        moveto(line_ + 1);
                    } else if (page_ < lastpage_) {
                        ++page_;
                        line_ = 1;
                        showpage();
                    }
                    break;
                case key::PageUp:
                    if (page_ > 0) {
                        // The highlight keeps its line, which holds a name because every earlier
                        // page is full.
                        --page_;
                        showpage();
                    }
                    break;
                case key::PageDown:
                    if (page_ < lastpage_) {
                        ++page_;
                        line_ = std::min(line_, k_ - page_ * rows_);
                        showpage();
                    }
                    break;
                default: break;  // other keys, Escape included, do nothing
            }
        }
    }

private:
    int current() const { return page_ * rows_ + line_; }
    // Names on the current page.
    int onpage() const { return std::min(rows_, k_ - page_ * rows_); }
    bool isenabled(int n) const {
        const auto at = static_cast<std::size_t>(n - 1);
        // The bounds test comes first, so a flag list shorter than the names is never read past
        // its end.
        return at >= enabled_.size() || enabled_[at] != 0;
    }

    // Line j of the page (1..rows) in the colour its name calls for.
    void drawline(int j, bool highlighted) {
        const int n = page_ * rows_ + j;
        ColourPair c = isenabled(n) ? enabledcolour_ : disabledcolour_;
        // The highlight colour replaces the disabled one too, so a disabled name looks like any
        // other while it is highlighted.
        if (highlighted) c = hilitecolour_;
        console_.color(c.fg, c.bg);
        console_.printat(top_ + j, left_ + 1, " " + shown_[static_cast<std::size_t>(n - 1)] + " ");
    }

    void showpage() {
        // Any name would serve for the width, as they are padded alike; the 2 is the blank that
        // drawline puts on each side.
        const int width = static_cast<int>(shown_.front().size()) + 2;
        for (int j = 1; j <= rows_; ++j) {
            if (page_ * rows_ + j <= k_) {
                drawline(j, false);
            } else {
                // Lines after the last name are blanked, or a short last page would still show
                // names of the page before.
                console_.color(enabledcolour_.fg, enabledcolour_.bg);
                console_.printat(top_ + j, left_ + 1, std::string(static_cast<std::size_t>(width), ' '));
            }
        }
        drawline(line_, true);
        console_.color(enabledcolour_.fg, enabledcolour_.bg);
    }

    void moveto(int line) {
        // The old line is redrawn before line_ changes, because afterwards its place is no longer
        // known. The page stays the same, so two lines are enough.
        drawline(line_, false);
        line_ = line;
        drawline(line_, true);
        console_.color(enabledcolour_.fg, enabledcolour_.bg);
    }

    Console& console_;
    ColourPair enabledcolour_, disabledcolour_, hilitecolour_;
    std::vector<std::string> shown_;  // the names padded to one width
    // A view of the caller's flags, which must outlive the list.
    std::span<const int> enabled_;
    int top_, left_, rows_;
    int k_;         // names in the list, >= 1
    int lastpage_;  // pages 0..lastpage_
    int page_ = 0;
    int line_ = 1;  // highlighted line of the page, 1..rows_
};

}  // namespace

void drawbox(Console& console, int top, int left, int bottom, int right) {
    const int row = console.cursorrow();
    const int col = console.cursorcol();
    // A rectangle with no inside gives 0 here; a negative width converted to an unsigned size
    // would ask for a huge string.
    const auto inside = static_cast<std::size_t>(std::max(right - left - 1, 0));
    console.printat(top, left, "\xC9" + std::string(inside, '\xCD') + "\xBB");
    for (int r = top + 1; r < bottom; ++r) console.printat(r, left, "\xBA" + std::string(inside, ' ') + "\xBA");
    console.printat(bottom, left, "\xC8" + std::string(inside, '\xCD') + "\xBC");
    console.locate(row, col);
}

int picklist(Console& console, int top, int left, std::string_view colours, std::span<const std::string> names,
             std::span<const int> enabled, const std::string& title, const std::string& footer, int rows,
             int firstnumber) {
    const int cursorrow = console.cursorrow();
    const int cursorcol = console.cursorcol();
    const bool cursorshown = console.cursorvisible();
    if (rows <= 0) rows = DefaultRows;
    if (firstnumber != 1) return PickResult::NotFromOne;

    std::size_t k = 0;
    while (k < names.size() && !names[k].empty()) ++k;
    if (k == 0) return PickResult::LeftArrow;  // nothing to choose
    // A short list shrinks the box: 5 names with 10 rows asked for give 5 rows. Since k is at
    // least 1 here, rows is too, as the page arithmetic of PickList needs.
    rows = std::min(rows, static_cast<int>(k));

    std::size_t longest = std::max(title.size(), footer.size());
    for (std::size_t i = 0; i < k; ++i) longest = std::max(longest, names[i].size());
    // The names take this width between the two side borders. At left 3 with a longest text of 21,
    // width is 23 and right is 27; at top 6 with 10 rows, bottom is 17.
    const int width = static_cast<int>(longest) + 2;
    const int bottom = top + rows + 1;
    const int right = left + width + 1;
    // Tested before anything is saved or drawn, so a refusal leaves the screen untouched.
    if (top < 1 || left < 1 || bottom > ScreenRows || right > ScreenCols) return PickResult::DoesNotFit;

    std::vector<std::string> shown(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(k));
    for (std::string& s : shown) s.resize(longest, ' ');

    // The box and its shadow, two columns right and one row down.
    const SavedBlock area{top, left, bottom + 1, right + 2};
    std::string saved(area.bytes(), '\0');
    // The cells must be saved before the frame and shadow are drawn over them.
    SCRSAVE(console, area.top, area.left, area.bottom, area.right, saved);
    console.showcursor(false);
    const ColourPair box = colourpair(colours, 2);
    const ColourPair heading = colourpair(colours, 3);
    console.color(box.fg, box.bg);
    drawbox(console, top, left, bottom, right);
    SHADOW(console, top, left, bottom, right);
    console.color(heading.fg, heading.bg);
    // Left 3, right 27 and a text of 21 give (6 + 25 - 21) / 2 = column 5, so the text fills
    // columns 5 to 25.
    auto centred = [&](int row, const std::string& text) {
        if (text.empty()) return;
        // The column nearest to left + (right - left + 1) / 2 - length / 2.
        const long col = halfeven(2L * left + (right - left + 1) - static_cast<long>(text.size()), 2);
        console.printat(row, static_cast<int>(col), text);
    };
    // Title and footer overwrite part of the border, so they have to follow drawbox.
    centred(top, title);
    centred(bottom, footer);

    PickList list(console, colours, std::move(shown), enabled, top, left, rows);
    const int result = list.run();

    // Arrows and choices alike pass through here. The current colour is not put back, so a caller
    // that goes on writing sets its own.
    SCRREST(console, saved);
    console.locate(cursorrow, cursorcol);
    console.showcursor(cursorshown);
    return result;
}

std::string specialpickcolours() {
    constexpr ColourPair disabled{8, 7};  // dark grey on grey
    std::string codes;
    // The order is the one picklist reads: enabled, disabled, box, heading, highlight.
    for (const ColourPair c : {PanelColours, disabled, MenuFrameColours, PanelColours, HighlightColours}) {
        codes += static_cast<char>(c.fg);
        codes += static_cast<char>(c.bg);
    }
    return codes;
}

std::optional<ChosenIndex> choosespecialindex(Console& console, const Settings& settings) {
    // Messages are written in the caller's colour, which the list changes.
    const std::uint8_t attr = console.attribute();
    for (;;) {
        const std::vector<std::string> names = listspecialindexes(settings);
        if (names.empty()) return std::nullopt;
        const std::vector<int> enabled(names.size(), 1);
        const int pick = picklist(console, 6, 3, specialpickcolours(), names, enabled, " Select Index To Use ", "", 10);
        // Every result other than a name is negative, so this one test covers the arrows and a box
        // that does not fit.
        if (pick < 1) return std::nullopt;

        const std::string& name = names[static_cast<std::size_t>(pick - 1)];
        const std::string path = settings.dataname(name);
        const SpecialIndexCheck check = checkspecialindex(path);
        // The field code is dereferenced without a test of its own, so this relies on None being
        // reported only when the code names a field.
        if (check.problem == SpecialIndexProblem::None)
            return ChosenIndex{name, path, check.signature, check.datafile, *fieldofcode(check.fieldcode),
                               check.recordentries};

        const std::string message = check.problem == SpecialIndexProblem::Missing
                                        ? std::string("Requested index does not exist.")
                                        : specialindexproblem(name, check.problem);
        // The cells under the message come back after the pause, so the
        // background of row 24 stays whole.
        const SavedBlock under{24, 3, 24, std::min(ScreenCols, 2 + static_cast<int>(message.size()))};
        // A message of 31 characters covers columns 3 to 33, and only those cells are kept.
        std::string saved(under.bytes(), '\0');
        SCRSAVE(console, under.top, under.left, under.bottom, under.right, saved);
        // The attribute holds the foreground in its low four bits and the background above them:
        // 0x17 gives 7 on 1.
        console.color(attr & 0x0F, attr >> 4);
        console.printat(24, 3, message);
        console.pause(2);
        SCRREST(console, saved);
    }
}

}  // namespace numerika
