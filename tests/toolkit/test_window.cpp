// WINDOWS modes 0 and 1, its geometry, checks and saved area; the saved
// block routines and the small drawing helpers.
#include <gtest/gtest.h>

#include <functional>

#include <array>

#include "platform/ScriptedConsole.h"
#include "toolkit/window.h"

using namespace numerika;

namespace {

// Every cell gets its own character and attribute, so that a shadow that
// reprints the wrong character or a restore off by one cell shows.
void fillpattern(ScriptedConsole& con) {
    // One column on moves the letter by 1 and one row down moves it by 7, so direct neighbours
    // differ. Row 1, column 1 gets 'a' + 8 = 'i' with attribute 0x21: (1 + 1) in the background
    // bits and 1 in the foreground.
    for (int r = 1; r <= ScreenRows; ++r)
        for (int c = 1; c <= ScreenCols; ++c)
            con.setcell(r, c, Cell{static_cast<std::uint8_t>('a' + (r * 7 + c) % 26),
                                   static_cast<std::uint8_t>((r + c) % 8 << 4 | (c % 16))});
}

// Each colour pair gives a different attribute, background in the high four bits: border 0x1F,
// text 0x17, title 0x4E, footer 0x2A. A check on one cell therefore tells which part of the window
// drew it. Mode 0 is the default here, so WINDOWS draws and returns without a key.
WindowSpec winspec(int top, int left, int edge = 2) {
    WindowSpec s;
    s.mode = 0;
    s.edge = static_cast<std::int16_t>(edge);
    s.top = static_cast<std::int16_t>(top);
    s.left = static_cast<std::int16_t>(left);
    s.borderfg = 15, s.borderbg = 1;
    s.textfg = 7, s.textbg = 1;
    s.hilitefg = 1, s.hilitebg = 7;
    s.titlefg = 14, s.titlebg = 4;
    s.footfg = 10, s.footbg = 2;
    return s;
}

// Turns a fatal stop into its message so that a test can compare it as text. A run that returns
// normally gives the fixed string at the end, which tests use as the sign of success; exceptions
// of other types pass through.
std::string fatalof(const std::function<void()>& run) {
    try {
        run();
    } catch (const FatalExit& e) {
        return e.what();
    }
    return "(no fatal error)";
}

}  // namespace

TEST(Window, OneByOneAtTheCorner) {
    ScriptedConsole con;
    fillpattern(con);
    const auto before = con.screen().cells();
    // WINDOWS moves the cursor while it prints; this odd position lets the end of the test see
    // that it is put back.
    con.locate(10, 20);
    WindowSpec s = winspec(1, 1);
    std::vector<std::string> lines{"X"};
    std::string buffer;
    WINDOWS(con, s, lines, "", "", 0, buffer);

    // A text of width 1 makes a frame of five columns: border, blank, text, blank, border. In
    // general the frame is four columns wider than the longest line.
    EXPECT_EQ(con.text(1, 1, 5), "\xC9\xCD\xCD\xCD\xBB");
    EXPECT_EQ(con.text(2, 1, 5), "\xBA X \xBA");
    EXPECT_EQ(con.text(3, 1, 5), "\xC8\xCD\xCD\xCD\xBC");
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(con.attrat(1, c), 0x1F);
        EXPECT_EQ(con.attrat(3, c), 0x1F);
    }
    EXPECT_EQ(con.attrat(2, 1), 0x1F);
    EXPECT_EQ(con.attrat(2, 2), 0x17);
    EXPECT_EQ(con.attrat(2, 3), 0x17);
    EXPECT_EQ(con.attrat(2, 5), 0x1F);

    // Shadow: columns 6..7 of rows 2..3 and row 4 columns 3..7 keep their
    // own characters in 8 on 0; the cells around it are untouched.
    auto at = [&](int r, int c) { return before[static_cast<std::size_t>((r - 1) * 80 + c - 1)]; };
    for (auto [r, c] : std::vector<std::pair<int, int>>{{2, 6}, {2, 7}, {3, 6}, {3, 7}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}) {
        EXPECT_EQ(con.cell(r, c).ch, at(r, c).ch) << r << "," << c;
        EXPECT_EQ(con.attrat(r, c), 0x08) << r << "," << c;
    }
    for (auto [r, c] : std::vector<std::pair<int, int>>{{1, 6}, {1, 7}, {4, 1}, {4, 2}, {2, 8}, {4, 8}, {5, 3}})
        EXPECT_EQ(con.cell(r, c), at(r, c)) << r << "," << c;

    // Saved area rows 1..4, columns 1..7.
    float size = 0;
    // The size is an 8-byte header plus two bytes for each cell: 8 + 2 x 4 x 7 = 64. The area
    // takes in the shadow, one row below and two columns right of the frame, so a restore removes
    // that too.
    TGSIZE(1, 1, 4, 7, size);
    EXPECT_EQ(size, 64.0f);
    ASSERT_EQ(buffer.size(), 64u);
    // The header holds top, left, bottom and right as 16-bit numbers, low byte first.
    EXPECT_EQ(buffer.substr(0, 8), std::string("\x01\x00\x01\x00\x04\x00\x07\x00", 8));
    EXPECT_EQ(static_cast<std::uint8_t>(buffer[8]), at(1, 1).ch);
    EXPECT_EQ(static_cast<std::uint8_t>(buffer[9]), at(1, 1).attr);
    EXPECT_EQ(static_cast<std::uint8_t>(buffer[62]), at(4, 7).ch);
    EXPECT_EQ(static_cast<std::uint8_t>(buffer[63]), at(4, 7).attr);

    EXPECT_EQ(s.choice, 0);
    EXPECT_EQ(con.cursorrow(), 10);
    EXPECT_EQ(con.cursorcol(), 20);
    EXPECT_FALSE(con.cursorvisible());
}

// The limits of 24 and 78 leave one row and two columns of the 25 x 80 screen for the shadow. The
// first case just fits, with 22 + 1 + 1 = 24 and 70 + 5 + 3 = 78; one more row or column is fatal.
TEST(Window, ScreenLimitsLeaveRoomForTheShadow) {
    struct Case {
        int top, left, lines, width;
        bool fits;
    };
    // bottom = top + lines + 1 (at most 24), right = left + width + 3 (at most 78)
    const Case cases[] = {
        {22, 70, 1, 5, true},  {23, 70, 1, 5, false}, {22, 71, 1, 5, false}, {1, 1, 22, 74, true},
        {1, 1, 23, 1, false},  {0, 5, 1, 1, false},   {5, 0, 1, 1, false},   {1, 1, 1, 75, false},
    };
    for (const Case& k : cases) {
        ScriptedConsole con;
        WindowSpec s = winspec(k.top, k.left);
        std::vector<std::string> lines(static_cast<std::size_t>(k.lines), std::string(static_cast<std::size_t>(k.width), 'x'));
        std::string buffer;
        const std::string result = fatalof([&] { WINDOWS(con, s, lines, "", "", 0, buffer); });
        EXPECT_EQ(result, k.fits ? "(no fatal error)" : "Error: Windows - part of window is off the screen.")
            << "top " << k.top << " left " << k.left << " lines " << k.lines << " width " << k.width;
    }
}

TEST(Window, ShadowAtTheLastCellDoesNotScroll) {
    ScriptedConsole con;
    fillpattern(con);
    const auto before = con.screen().cells();
    WindowSpec s = winspec(22, 70);
    std::vector<std::string> lines{"abcde"};
    std::string buffer;
    WINDOWS(con, s, lines, "", "", 0, buffer);
    // Bottom border on row 24, right border on column 78: shadow to (25, 80).
    EXPECT_EQ(con.text(24, 70, 78), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    // Cells are stored row by row from index 0, so row 25, column 80 is 24 x 80 + 79, the last
    // one. Printing there is what would normally scroll a text screen.
    EXPECT_EQ(con.cell(25, 80).ch, before[24 * 80 + 79].ch);
    EXPECT_EQ(con.attrat(25, 80), 0x08);
    // A scroll would have moved every row up: rows above the window and the
    // cells left of its shadow on row 25 are as they were.
    for (std::size_t i = 0; i < 21 * 80; ++i) EXPECT_EQ(con.screen().cells()[i], before[i]) << i;
    // The shadow's bottom row starts two columns in from the left border, at 70 + 2 = 72, so
    // column 71 is the last one left alone.
    for (int c = 1; c <= 71; ++c) EXPECT_EQ(con.cell(25, c), before[24 * 80 + static_cast<std::size_t>(c - 1)]) << c;
}

TEST(Window, FatalChecksOnLinesAndEdge) {
    ScriptedConsole con;
    std::string buffer;
    std::vector<std::string> none;
    WindowSpec s = winspec(2, 2);
    EXPECT_EQ(fatalof([&] { WINDOWS(con, s, none, "", "", 0, buffer); }),
              "Error: Windows - text array dimensioned incorrectly.");
    // These are the values just outside the valid edge types 0 to 2. The window itself would fit
    // the screen, so the edge is the only thing that can fail.
    for (int edge : {3, -1}) {
        std::vector<std::string> lines{"a"};
        WindowSpec e = winspec(2, 2, edge);
        EXPECT_EQ(fatalof([&] { WINDOWS(con, e, lines, "", "", 0, buffer); }),
                  "Error: Windows - Edge line type undefined");
    }
}

TEST(Window, LinesComeBackPaddedToTheLongest) {
    ScriptedConsole con;
    WindowSpec s = winspec(3, 4);
    std::vector<std::string> lines{"Search", "Go", ""};
    std::string buffer;
    WINDOWS(con, s, lines, "", "", 0, buffer);
    // WINDOWS changes the caller's vector: each line is filled with blanks to the 6 characters of
    // "Search", even the empty one. Code that uses the lines afterwards must expect the padding.
    EXPECT_EQ(lines, (std::vector<std::string>{"Search", "Go    ", "      "}));
    EXPECT_EQ(con.text(5, 4, 13), "\xBA Go     \xBA");
    EXPECT_EQ(con.text(7, 4, 13), "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
}

TEST(Window, EdgeTypesDrawTheirCharacters) {
    struct Case {
        int edge;
        const char* toprow;
        const char* bottomrow;
        const char* side;
    };
    const Case cases[] = {
        {0, "     ", "     ", " "},
        {1, "\xDA\xC4\xC4\xC4\xBF", "\xC0\xC4\xC4\xC4\xD9", "\xB3"},
        {2, "\xC9\xCD\xCD\xCD\xBB", "\xC8\xCD\xCD\xCD\xBC", "\xBA"},
    };
    for (const Case& k : cases) {
        ScriptedConsole con;
        WindowSpec s = winspec(5, 5, k.edge);
        std::vector<std::string> lines{"q"};
        std::string buffer;
        WINDOWS(con, s, lines, "", "", 0, buffer);
        EXPECT_EQ(con.text(5, 5, 9), k.toprow) << k.edge;
        EXPECT_EQ(con.text(7, 5, 9), k.bottomrow) << k.edge;
        EXPECT_EQ(con.text(6, 9, 9), k.side) << k.edge;
        EXPECT_EQ(con.attrat(5, 5), 0x1F) << "border colour even for blanks, edge " << k.edge;
    }
}

TEST(Window, TitleAndFooterCentredTheOddBlankToTheRight) {
    ScriptedConsole con;
    WindowSpec s = winspec(2, 1);
    // Width 2: border columns 1..6, an even count of six cells.
    std::vector<std::string> lines{"ab"};
    std::string buffer;
    WINDOWS(con, s, lines, "TTT", "FF", 0, buffer);
    EXPECT_EQ(con.text(2, 1, 6), "\xC9TTT\xCD\xBB");  // one cell left, two right
    EXPECT_EQ(con.attrat(2, 2), 0x4E);
    EXPECT_EQ(con.attrat(2, 5), 0x1F);
    // The literal is split because a hex escape takes in every hex digit after it; written in one
    // piece, the two letters F would become part of \xCD.
    EXPECT_EQ(con.text(4, 1, 6), "\xC8\xCD" "FF\xCD\xBC");
    EXPECT_EQ(con.attrat(4, 3), 0x2A);

    // A title wider than the window is cut so the corners stay.
    ScriptedConsole con2;
    WindowSpec s2 = winspec(2, 1);
    std::vector<std::string> one{"a"};
    WINDOWS(con2, s2, one, "LONGTITLE", "", 0, buffer);
    // A one-character text leaves three cells between the corners, so three letters of the title
    // survive. Column 6 is blank because the shadow starts one row below the top border.
    EXPECT_EQ(con2.text(2, 1, 6), "\xC9LON\xBB ");
}

TEST(Window, RestoreBringsBackEveryCellAndAttribute) {
    ScriptedConsole con;
    fillpattern(con);
    const auto before = con.screen().cells();
    WindowSpec s = winspec(4, 10, 1);
    std::vector<std::string> lines{"Analyse words", "Search", "Exit"};
    std::string buffer;
    WINDOWS(con, s, lines, "Menu", "F1", 0, buffer);
    // Without this check the test would also pass if WINDOWS had drawn nothing.
    ASSERT_NE(con.screen().cells(), before);
    SCRREST(con, buffer);
    EXPECT_EQ(con.screen().cells(), before);
}

TEST(Window, ModeOneWaitsForAKeyAndOtherModesGiveZero) {
    ScriptedConsole con(true);
    WindowSpec s = winspec(3, 3);
    s.mode = 1;
    s.choice = 5;
    std::vector<std::string> lines{"Exit? (Y/N)"};
    std::string buffer;
    // The mouse event comes before the key, so mode 1 has to pass over it and go on waiting until
    // 'y' arrives.
    con.mouse(5, 5).key('y');
    WINDOWS(con, s, lines, "", "", 1, buffer);
    EXPECT_EQ(s.choice, 'y');
    EXPECT_TRUE(con.scriptdone());

    con.key(key::Up);
    WINDOWS(con, s, lines, "", "", 0, buffer);
    EXPECT_EQ(s.choice, key::Up);

    s.mode = 7;
    // The old 9 shows that a mode other than 1 sets the choice to 0 and does not just leave it
    // alone.
    s.choice = 9;
    WINDOWS(con, s, lines, "", "", 0, buffer);
    EXPECT_EQ(s.choice, 0);

    // With nothing typed, mode 1 sleeps on the console instead of spinning.
    s.mode = 1;
    // The script is empty now, so a wait for input throws ScriptExhausted. The words in its
    // message are what tell a sleeping wait from repeated polling.
    try {
        WINDOWS(con, s, lines, "", "", 0, buffer);
        FAIL() << "mode 1 returned without a key";
    } catch (const ScriptExhausted& e) {
        EXPECT_NE(std::string(e.what()).find("waits for input"), std::string::npos);
    }
}

TEST(SavedBlock, ShortBuffersAreIgnored) {
    ScriptedConsole con;
    fillpattern(con);
    const auto before = con.screen().cells();

    // SCRSAVE does not enlarge the string; the caller must give it the full 8 + 2 x 28 = 64 bytes.
    // One byte less and nothing is written, not even the header.
    std::string small(63, '#');  // one byte short of a 4 x 7 block
    SCRSAVE(con, 1, 1, 4, 7, small);
    EXPECT_EQ(small, std::string(63, '#'));

    std::string block(64, ' ');
    SCRSAVE(con, 1, 1, 4, 7, block);
    for (int c = 1; c <= 7; ++c) con.setcell(1, c, Cell{'Z', 0x4F});
    const auto changed = con.screen().cells();

    // A block that is too short is dropped as a whole: the first row, overwritten with 'Z', must
    // not come back even in part.
    SCRREST(con, block.substr(0, 63));  // cells missing at the end
    SCRREST(con, block.substr(0, 5));   // not even a header
    SCRREST(con, "");
    EXPECT_EQ(con.screen().cells(), changed);

    SCRREST(con, block);
    EXPECT_EQ(con.screen().cells(), before);
}

TEST(SavedBlock, LayoutIsCharacterThenAttributeAfterTheHeader) {
    ScriptedConsole con;
    con.setcell(3, 78, Cell{0xDB, 0x1E});
    con.setcell(3, 79, Cell{'A', 0x70});
    con.setcell(4, 78, Cell{0x00, 0x08});
    con.setcell(4, 79, Cell{0xFF, 0xF0});
    std::string block(16, ' ');
    SCRSAVE(con, 3, 78, 4, 79, block);
    // The length 16 has to be given because the data holds zero bytes, which would otherwise end
    // the string early. Columns 78 and 79 appear as 0x4E and 0x4F.
    EXPECT_EQ(block, std::string("\x03\x00\x4E\x00\x04\x00\x4F\x00"
                                 "\xDB\x1E" "A\x70" "\x00\x08" "\xFF\xF0",
                                 16));

    // A block made elsewhere restores itself from its own header, also
    // partly off the screen (the cells beyond column 80 are dropped).
    ScriptedConsole other;
    // The header names row 10, columns 80 to 81. 'Q' lands in column 80, while 'R' would fall in
    // column 81 and must not wrap round to the start of row 11.
    const std::string moved("\x0A\x00\x50\x00\x0A\x00\x51\x00" "Q\x1F" "R\x1F", 12);
    SCRREST(other, moved);
    EXPECT_EQ(other.cell(10, 80), (Cell{'Q', 0x1F}));
    EXPECT_EQ(other.cell(11, 1), Cell{});
}

TEST(Drawing, CentreTextRoundsHalvesToEven) {
    // The column is 40 minus half the length, with halves going to the even number: 15 gives 32.5
    // and so 32, 13 gives 33.5 and so 34. Lengths 80 and 90 would give 0 and -5, which are raised
    // to column 1.
    const std::pair<std::size_t, int> cases[] = {{15, 32}, {13, 34}, {35, 22}, {0, 40}, {1, 40}, {80, 1}, {90, 1}};
    for (auto [length, column] : cases) {
        ScriptedConsole con;
        con.showcursor(false);
        con.color(14, 1);
        CENTERTEXT(con, 12, std::string(length, '*'));
        const std::string row = con.row(12);
        EXPECT_EQ(row.find('*'), length ? static_cast<std::size_t>(column - 1) : std::string::npos) << length;
        if (length) {
            EXPECT_EQ(con.attrat(12, column), 0x1E);
        }
        EXPECT_FALSE(con.cursorvisible());
    }
}

TEST(Drawing, FrameClearAndShadow) {
    ScriptedConsole con;
    fillpattern(con);
    const auto before = con.screen().cells();
    // DRAWFRAME takes no colour of its own and draws in the current one, here 11 on 1, which reads
    // back as 0x1B.
    con.color(11, 1);
    DRAWFRAME(con, 10, 20, 12, 24);
    EXPECT_EQ(con.text(10, 20, 24), "\xC9\xCD\xCD\xCD\xBB");
    EXPECT_EQ(con.text(11, 20, 20), "\xBA");
    EXPECT_EQ(con.text(11, 24, 24), "\xBA");
    EXPECT_EQ(con.cell(11, 22), before[10 * 80 + 21]);  // inside untouched
    EXPECT_EQ(con.text(12, 20, 24), "\xC8\xCD\xCD\xCD\xBC");
    EXPECT_EQ(con.attrat(12, 24), 0x1B);

    CLRWINDW(con, 22, 2, 24, 79, 7, 1);
    EXPECT_EQ(con.text(23, 2, 79), std::string(78, ' '));
    EXPECT_EQ(con.attrat(24, 79), 0x17);
    EXPECT_EQ(con.cell(24, 80), before[23 * 80 + 79]);
    // CLRWINDW leaves its colours set as the current ones, so whatever is printed next uses 7 on 1
    // unless the caller changes it.
    EXPECT_EQ(con.attribute(), 0x17);
    EXPECT_FALSE(con.cursorvisible());

    // SHADOW of rows 2..3 x columns 70..78: columns 79..80 of rows 3..4 and
    // row 4 from column 72 on.
    SHADOW(con, 2, 70, 3, 78);
    for (int c = 72; c <= 80; ++c) EXPECT_EQ(con.attrat(4, c), 0x08) << c;
    EXPECT_EQ(con.attrat(3, 79), 0x08);
    EXPECT_EQ(con.attrat(3, 80), 0x08);
    EXPECT_EQ(con.cell(4, 71), before[3 * 80 + 70]);
    // The shadow begins one row below the top of the area, so the cell to the right of its first
    // row keeps its pattern.
    EXPECT_EQ(con.cell(2, 79), before[1 * 80 + 78]);
    EXPECT_EQ(con.cell(4, 75).ch, before[3 * 80 + 74].ch);
}

TEST(Drawing, VideoModeAndKeyPoll) {
    ScriptedConsole con;
    int mode = -1, columns = -1, page = -1;
    VIDMODE(con, mode, columns, page);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(columns, 80);
    EXPECT_EQ(page, 0);
    con.keys({key::Down, 'a'});
    // A key without a character returns its scan code in the high byte: 80 x 256 = 20480 for Down.
    // A plain key returns its character code, and an empty queue gives 0 at once without waiting.
    EXPECT_EQ(KEYNOW(con), 20480);
    EXPECT_EQ(KEYNOW(con), 'a');
    EXPECT_EQ(KEYNOW(con), 0);
}
