// The methods window and its histogram.
#include "main/methodswindow.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "analysis/CountingMethods.h"
#include "analysis/ValueCensus.h"
#include "platform/Keys.h"
#include "records/DataFiles.h"
#include "toolkit/colours.h"
#include "toolkit/drawing.h"
#include "toolkit/savedblock.h"

namespace numerika {

namespace {

// The box of both windows, its shadow included on the screen.
constexpr int Top = 3, Left = 3, Bottom = 21, Right = 76;
constexpr int Inner = Right - Left - 1;  // 72 columns inside the frame
constexpr int ListTop = 6, ListRows = 14;  // the method lines, rows 6..19

// Code page 437 blocks and marks.
constexpr char Full = '\xDB', Lower = '\xDC', Rule = '\xC4', Mark = '\x1E';

std::string languagename(std::int16_t language) {
    switch (language) {
        case LanguageCode::Greek: return "Greek";
        case LanguageCode::Enochian: return "Enochian";
        default: return "Hebrew";
    }
}

// Text longer than the width is cut as well as shorter text padded, so a line made with this can't
// run over the right frame.
std::string fit(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Text that is already too wide comes back whole: a long number pushes the columns after it to the
// right rather than lose digits. right("358", 8) gives five blanks and the number.
std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// What the window shows: the word's values and the file's censuses.
struct View {
    std::int16_t language = LanguageCode::Hebrew;
    std::string word, file;
    // Index i means the same method in methods, values and census.methods. The drawing code uses
    // one index for the three, so they must keep the same order and length.
    std::vector<const CountingMethod*> methods;
    std::vector<std::int64_t> values;
    FileCensus census;
    std::string problem;  // why the file could not be read; its counts are then 0
};

// Gathers everything the window draws in one go, so that moving through the list needs no further
// file access. A file that can't be opened or read does not stop it: the reason goes into problem
// and the word's own values are still shown.
View makeview(const Settings& settings, const WordRecord& record) {
    View v;
    // Settled before anything else because the methods, the data file and the census below follow
    // from it. A code such as 0 or 4 becomes Hebrew here, so later steps meet just the codes 1 to
    // 3.
    v.language = record.language >= 1 && record.language <= 3 ? record.language : LanguageCode::Hebrew;
    v.word = std::string(record.wordtext());
    const MethodList all = methodsof(v.language);
    v.methods.assign(all.begin(), all.end());
    // The values are worked out from the record passed in, not from the file, which is why they
    // are there even when the file is missing.
    for (const CountingMethod* m : v.methods) v.values.push_back(recordvalue(*m, record));
    const int datafile = datafileoflanguage(v.language);
    v.file = std::string(datafilename(datafile));
    OpenDataFile file;
    if (const FileStatus st = file.open(settings.dataname(v.file), OpenMode::ReadOnly); st != FileStatus::Ok) {
        v.problem = v.file + ": " + std::string(statusmessage(st));
    } else {
        // Handing over v.methods ties the census to the order of the list, which methodline relies
        // on when it picks a census by index.
        v.census = censusfile(file, datafile, v.language, v.methods);
        if (v.census.status != FileStatus::Ok)
            v.problem = v.file + ": record " + std::to_string(v.census.failedrecord) + ": " +
                        std::string(statusmessage(v.census.status));
    }
    // Without this, methodline and drawhistogram would index past the end of an empty vector after
    // a failed open.
    v.census.methods.resize(v.methods.size());  // empty censuses when unread
    return v;
}

// The order matters: the clearing would wipe the frame, and the title has to go over the frame's
// top line. PanelColours is current on return, and callers print with it straight away. The title
// is centred over the 74 columns of the box: "Values in every method" with its two blanks is 24
// long, so it starts at 3 + 50 / 2 = 28.
void drawbox(Console& console, const std::string& title) {
    setcolour(console, PanelColours);
    CLRWINDW(console, Top, Left, Bottom, Right, PanelColours.fg, PanelColours.bg);
    setcolour(console, MenuFrameColours);
    DRAWFRAME(console, Top, Left, Bottom, Right);
    const std::string t = " " + title + " ";
    console.printat(Top, Left + (Right - Left + 1 - static_cast<int>(t.size())) / 2, t);
    SHADOW(console, Top, Left, Bottom, Right);
    setcolour(console, PanelColours);
}

// One line of the inner width at a row of the box.
void line(Console& console, int row, const std::string& text) {
    // The padding also wipes what the row held before, so the list can be redrawn after a key
    // without clearing the box first.
    console.printat(row, Left + 1, fit(text, static_cast<std::size_t>(Inner)));
}

// The widths add up to 2 + 18 + 14 + 8 + 8 = 50 of the 72 columns and must match the headings
// printed by drawmethods.
std::string methodline(const View& v, std::size_t i) {
    const ValueCensus& c = v.census.methods[i];
    const std::int64_t value = v.values[i];
    return "  " + fit(std::string(v.methods[i]->name), 18) + right(std::to_string(value), 14) +
           right(std::to_string(c.count(value)), 8) + right(ratiotext(c.ratio(value)), 8);
}

void drawmethods(Console& console, const View& v, std::size_t chosen, std::size_t first) {
    // The number of words is taken from the first method's census; without methods there is none
    // to ask, so 0 is shown.
    const std::int64_t words = v.census.methods.empty() ? 0 : v.census.methods.front().records();
    line(console, 4, "  " + v.word + "  (" + languagename(v.language) + ")    " + v.file + ": " +
                         std::to_string(words) + " " + languagename(v.language) + " words");
    line(console, 5, "  " + fit("Method", 18) + right("Value", 14) + right("Words", 8) + right("Ratio", 8));
    // The loop covers the 14 rows even when there are fewer methods, and the spare rows are
    // printed blank.
    for (int r = 0; r < ListRows; ++r) {
        const std::size_t i = first + static_cast<std::size_t>(r);
        // The highlight lasts for one row; the panel colours are put back after each line so that
        // the next rows and the foot don't inherit it.
        if (i < v.methods.size() && i == chosen) setcolour(console, HighlightColours);
        line(console, ListTop + r, i < v.methods.size() ? methodline(v, i) : "");
        setcolour(console, PanelColours);
    }
    // A problem takes the place of the key help, though the keys go on working.
    std::string foot = v.problem.empty() ? "  \x18\x19 method   H histogram   Esc close" : "  " + v.problem;
    // The range appears once the list is longer than its rows. With 20 methods and first at 3 it
    // reads "4-17 of 20". 58 + 12 = 70 columns, so it stays inside the frame.
    if (v.methods.size() > static_cast<std::size_t>(ListRows))
        foot = fit(foot, 58) + right(std::to_string(first + 1) + "-" +
                                         std::to_string(std::min(v.methods.size(), first + ListRows)) + " of " +
                                         std::to_string(v.methods.size()),
                                     12);
    line(console, 20, foot);
}

// The histogram of one method's census with the word's value marked: a
// column a band (up to 60), two steps a row, a log scale where the counts
// differ by orders.
void drawhistogram(Console& console, const View& v, std::size_t i) {
    const ValueCensus& c = v.census.methods[i];
    const std::int64_t value = v.values[i];
    constexpr int Bars = 60, ChartTop = 6, ChartRows = 11, BarLeft = Left + 12;
    const std::vector<ValueBand> bands = c.bands(Bars);
    const bool log = needslogscale(bands);
    std::int64_t most = 0;
    for (const ValueBand& b : bands) most = std::max(most, b.count);
    // Both ends of a band belong to it, hence the 1: a band from 10 to 14 is 5 values wide. The
    // first band's width is given in the heading for them all.
    const std::int64_t width = bands.empty() ? 1 : bands.front().to - bands.front().from + 1;
    drawbox(console, "Values in " + std::string(v.methods[i]->name));
    line(console, 4, "  " + v.file + ": " + std::to_string(c.records()) + " " + languagename(v.language) +
                         " words, bands of " + std::to_string(width) + (log ? ", log scale" : ""));
    // The chart below calls front() and back() on bands, which needs at least one band.
    if (bands.empty()) {
        line(console, 10, "  No stored words to count.");
    } else {
        // The count scale at the top and the bottom of the bars.
        console.printat(ChartTop, Left + 2, right(std::to_string(most), 8) + " \xB3");
        // Draws the axis down to the bottom row, which the next statement prints again with its
        // label. The label there is 1 on a log scale, since the logarithm of 0 does not exist.
        for (int r = 1; r < ChartRows; ++r) console.printat(ChartTop + r, Left + 2, std::string(9, ' ') + "\xB3");
        console.printat(ChartTop + ChartRows - 1, Left + 2, right(log ? "1" : "0", 8) + " \xB3");
        for (std::size_t b = 0; b < bands.size(); ++b) {
            const bool marked = value >= bands[b].from && value <= bands[b].to;
            // The height is in half rows, two for each of the 11 chart rows, so a bar has 22 steps
            // to grow through.
            const int h = bandheight(bands[b].count, most, 2 * ChartRows, log);
            // One column a band from column 15; 60 bands end at column 74, short of the frame at
            // 76.
            const int col = BarLeft + static_cast<int>(b);
            console.color(marked ? 12 : 1, PanelColours.bg);
            for (int r = 0; r < ChartRows; ++r) {
                // Height 5 as an example: the two lowest rows have 0 and 2 steps below them and
                // are full, the third has 4 below and gets the half block, and the rows above are
                // blank.
                const int below = 2 * r;  // steps under this row, counted from the bottom
                const char ch = h >= below + 2 ? Full : h == below + 1 ? Lower : ' ';
                console.printat(ChartTop + ChartRows - 1 - r, col, std::string(1, ch));
            }
            setcolour(console, PanelColours);
        }
        console.printat(ChartTop + ChartRows, Left + 2, std::string(9, ' ') + "\xC0" +
                                                            std::string(static_cast<std::size_t>(Bars), Rule));
        const std::string from = std::to_string(bands.front().from), to = std::to_string(bands.back().to);
        console.printat(ChartTop + ChartRows + 1, BarLeft, from);
        // Moved left by its own length so that its last digit stands under the last bar: with 60
        // bands, "1480" covers columns 71 to 74.
        console.printat(ChartTop + ChartRows + 1, BarLeft + static_cast<int>(bands.size()) - static_cast<int>(to.size()), to);
        // The word's value: a mark under its band and what the band holds.
        std::string note = std::to_string(value) + ": " + std::to_string(c.count(value)) +
                           (c.count(value) == 1 ? " word" : " words");
        // The value may lie below the first band or above the last, as the word itself need not be
        // stored in the file; at is then bands.end() and no mark is drawn.
        const auto at = std::find_if(bands.begin(), bands.end(),
                                     [&](const ValueBand& b) { return value >= b.from && value <= b.to; });
        if (at != bands.end()) {
            const int col = BarLeft + static_cast<int>(at - bands.begin());
            console.color(12, PanelColours.bg);
            console.printat(ChartTop + ChartRows + 2, col, std::string(1, Mark));
            setcolour(console, PanelColours);
            // In a band one value wide the band's count would repeat the number already in the
            // note, so it is left out.
            note += at->from == at->to ? "" : ", band " + std::to_string(at->from) + "-" + std::to_string(at->to) +
                                                  ": " + std::to_string(at->count);
            const int start = std::min(col + 2, Right - 1 - static_cast<int>(note.size()));
            console.printat(ChartTop + ChartRows + 2, std::max(start, Left + 1), note);
        } else {
            console.printat(ChartTop + ChartRows + 2, BarLeft, note + ", outside the stored values");
        }
    }
    line(console, 20, "  Esc close");
}

// Waits for Escape in the histogram; the window under it comes back.
void histogram(Console& console, const View& v, std::size_t i) {
    // The buffer must have its full size before SCRSAVE fills it. The whole 25 by 80 screen is
    // kept, which takes in the shadow outside the box.
    std::string saved(SavedBlock{1, 1, 25, 80}.bytes(), '\0');
    SCRSAVE(console, 1, 1, 25, 80, saved);
    drawhistogram(console, v, i);
    // Other keys are read and dropped here, so they don't reach the method list afterwards.
    while (console.waitkey() != key::Escape) {
    }
    SCRREST(console, saved);
}

}  // namespace

// RecordDisplay::recordmenu asks for the key here, but prints its name from a fixed text; a change
// of key has to be made in both places.
int methodswindowkey() { return key::F2; }

void methodswindow(Console& console, const Settings& settings, const WordRecord& word) {
    std::string saved(SavedBlock{1, 1, 25, 80}.bytes(), '\0');
    SCRSAVE(console, 1, 1, 25, 80, saved);
    // The colour and the cursor come back with the screen.
    const std::uint8_t attribute = console.attribute();
    const int row = console.cursorrow(), col = console.cursorcol();
    const bool visible = console.cursorvisible();
    console.showcursor(false);
    // Made once, before the box is drawn; the loop below works from this copy alone.
    const View v = makeview(settings, word);
    drawbox(console, "Values in every method");
    std::size_t chosen = 0, first = 0;
    for (;;) {
        // These two lines keep first <= chosen < first + 14. Going down from method 13 to 14 with
        // first at 0 moves first to 14 + 1 - 14 = 1, a scroll of one line.
        first = std::min(first, chosen);
        if (chosen >= first + ListRows) first = chosen + 1 - ListRows;
        drawmethods(console, v, chosen, first);
        const int k = console.waitkey();
        // size() is unsigned, so an empty list needs its own case: 0 - 1 would wrap to a huge
        // index.
        const std::size_t last = v.methods.empty() ? 0 : v.methods.size() - 1;
        if (k == key::Escape) break;
        // chosen is unsigned too, so Up stops at 0 and PageUp takes off no more than chosen
        // itself: from 5 it goes to 0. Down, PageDown and End stop at last.
        if (k == key::Up && chosen > 0) --chosen;
        else if (k == key::Down && chosen < last) ++chosen;
        else if (k == key::PageUp) chosen -= std::min<std::size_t>(chosen, ListRows);
        else if (k == key::PageDown) chosen = std::min(last, chosen + ListRows);
        else if (k == key::Home) chosen = 0;
        else if (k == key::End) chosen = last;
        else if ((k == 'H' || k == 'h' || k == key::Enter) && !v.methods.empty()) histogram(console, v, chosen);
    }
    SCRREST(console, saved);
    // The attribute holds the foreground in its low four bits and the background in the three
    // above: 0x72 becomes foreground 2 on background 7. The top bit is not passed on.
    console.color(attribute & 0x0F, (attribute >> 4) & 0x07);
    console.locate(row, col);
    console.showcursor(visible);
}

}  // namespace numerika
