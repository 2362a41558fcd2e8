// The pick list: pages and the keys that move between them, Enter on an
// enabled or a disabled name, the keys that leave and those ignored, the
// box, its title, padding, colours and shadow, and the screen given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/picklist.h"
#include "platform/Keys.h"
#include "platform/ScriptedConsole.h"

namespace numerika {
namespace {

constexpr std::uint8_t Enabled = makeattr(1, 7);
constexpr std::uint8_t Disabled = makeattr(8, 7);
constexpr std::uint8_t Highlight = makeattr(10, 1);
constexpr std::uint8_t Box = makeattr(4, 7);
constexpr std::uint8_t Heading = makeattr(1, 7);

std::vector<std::string> numbered(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("IDX" + std::to_string(100 + i) + ".SPL");  // 10 characters
    return names;
}

class PickListTest : public ::testing::Test {
protected:
    static constexpr int Top = 6;
    static constexpr int Left = 3;

    int pick(const std::vector<std::string>& names, int rows = 10, std::vector<int> flags = {},
             const std::string& title = " Select Index To Use ", const std::string& footer = "") {
        if (flags.empty()) flags.assign(names.size(), 1);
        return picklist(console, Top, Left, specialpickcolours(), names, flags, title, footer, rows);
    }
    // The text inside the box on list line j (1..rows): " name ".
    std::string line(int j, int width) const { return console.text(Top + j, Left + 1, Left + width); }
    // The list line (1..rows) drawn in the highlight colour, 0 when none.
    int highlighted(int rows) const {
        int found = 0;
        for (int j = 1; j <= rows; ++j)
            if (console.attrat(Top + j, Left + 1) == Highlight) {
                EXPECT_EQ(found, 0) << "two highlighted lines";
                found = j;
            }
        return found;
    }
    // Checks, when the list next waits, the page of names from firstname
    // (shown of them, the rest blank) and the highlighted line.
    void expectpageat(int firstname, int shown, int hilite) {
        console.check([this, firstname, shown, hilite](ScriptedConsole&) {
            // The title (21 characters) is the widest: lines are 23 wide.
            for (int j = 1; j <= 10; ++j) {
                std::string want = j <= shown ? " IDX" + std::to_string(100 + firstname + j - 1) + ".SPL" : "";
                want.resize(23, ' ');
                EXPECT_EQ(line(j, 23), want) << "line " << j;
            }
            EXPECT_EQ(highlighted(10), hilite);
        });
    }

    ScriptedConsole console;
};

TEST_F(PickListTest, TwentyThreeNamesInTenRowsMakeThreePagesAndEndGoesToTheLastName) {
    expectpageat(1, 10, 1);
    console.key(key::End);
    expectpageat(21, 3, 3);
    console.key(key::Home);
    expectpageat(1, 10, 1);
    console.key(key::End).key(key::Enter);
    EXPECT_EQ(pick(numbered(23)), 23);
}

TEST_F(PickListTest, PageDownFromRowSevenOfPageTwoLandsOnTheLastRowOfPageThree) {
    console.key(key::PageDown);
    for (int i = 0; i < 6; ++i) console.key(key::Down);
    expectpageat(11, 10, 7);
    console.key(key::PageDown);
    expectpageat(21, 3, 3);
    console.key(key::PageDown);  // beyond the last page: nothing
    expectpageat(21, 3, 3);
    console.key(key::PageUp);  // row 3 is kept
    expectpageat(11, 10, 3);
    console.key(key::Enter);
    EXPECT_EQ(pick(numbered(23)), 13);
}

TEST_F(PickListTest, ArrowsCrossPagesAndStopAtBothEnds) {
    console.key(key::Up);  // page 0, line 1: stays
    expectpageat(1, 10, 1);
    for (int i = 0; i < 10; ++i) console.key(key::Down);  // past line 10 onto page 2
    expectpageat(11, 10, 1);
    console.key(key::Up);  // back to the last line of page 1
    expectpageat(1, 10, 10);
    console.key(key::End).key(key::Down);  // the last name: stays
    expectpageat(21, 3, 3);
    console.key(key::PageUp).key(key::PageUp).key(key::PageUp);  // page 0 at most
    expectpageat(1, 10, 3);
    console.key(key::Enter);
    EXPECT_EQ(pick(numbered(23)), 3);
}

TEST_F(PickListTest, MovingWithinAPageRedrawsOnlyTheTwoLinesInTheirColours) {
    std::vector<int> flags(5, 1);
    flags[1] = 0;
    console.key(key::Down).check([this](ScriptedConsole&) {
        EXPECT_EQ(console.attrat(Top + 1, Left + 1), Enabled);
        EXPECT_EQ(console.attrat(Top + 2, Left + 5), Highlight);  // the disabled name highlighted
        EXPECT_EQ(console.attrat(Top + 3, Left + 1), Enabled);
    });
    console.key(key::Down).check([this](ScriptedConsole&) {
        EXPECT_EQ(console.attrat(Top + 2, Left + 5), Disabled);  // back in its own colour
        EXPECT_EQ(console.attrat(Top + 3, Left + 5), Highlight);
    });
    console.key(key::Enter);
    EXPECT_EQ(pick(numbered(5), 10, flags), 3);
}

TEST_F(PickListTest, EnterOnADisabledNameSoundsTheToneAndKeepsWaiting) {
    std::vector<int> flags{1, 0, 1};
    console.check([this](ScriptedConsole&) { EXPECT_EQ(console.attrat(Top + 2, Left + 1), Disabled); });
    console.key(key::Down).key(key::Enter).check([this](ScriptedConsole&) {
        ASSERT_EQ(console.tones().size(), 1u);
        EXPECT_EQ(console.tones()[0].hz, 660);
    });
    console.key(key::Down).key(key::Enter);
    EXPECT_EQ(pick(numbered(3), 10, flags), 3);
    EXPECT_EQ(console.tones().size(), 1u);
}

TEST_F(PickListTest, EscapeAndOrdinaryKeysAreIgnoredTheArrowsLeaveAndTheScreenComesBack) {
    for (int r = 1; r <= 25; ++r) console.printat(r, 1, std::string(80, static_cast<char>('a' + r - 1)));
    console.locate(17, 42);
    const std::string before = console.dump();
    const struct {
        int leave;
        int result;
    } cases[] = {{key::Left, PickResult::LeftArrow}, {key::Right, PickResult::RightArrow}};
    for (const auto& c : cases) {
        console.keys({key::Escape, 'x', key::F1, key::Insert}).check([this](ScriptedConsole&) {
            EXPECT_EQ(highlighted(4), 1);  // still there
        });
        console.key(c.leave);
        EXPECT_EQ(pick(numbered(4)), c.result);
        EXPECT_TRUE(console.scriptdone());
        EXPECT_EQ(console.dump(), before);
        EXPECT_EQ(console.cursorrow(), 17);
        EXPECT_EQ(console.cursorcol(), 42);
    }
}

TEST_F(PickListTest, NamesArePaddedToTheTitleAndTheBoxIsTwoColumnsWider) {
    // Title 21 characters, names 2 and 3: every line is " " + 21 + " ".
    const std::vector<std::string> names{"AB", "XYZ", "", "NOT SHOWN"};
    console.check([this](ScriptedConsole&) {
        EXPECT_EQ(console.text(Top, Left, Left + 24), "\xC9\xCD Select Index To Use \xCD\xBB");
        EXPECT_EQ(console.text(Top + 1, Left, Left + 24), "\xBA AB" + std::string(20, ' ') + "\xBA");
        EXPECT_EQ(console.text(Top + 2, Left, Left + 24), "\xBA XYZ" + std::string(19, ' ') + "\xBA");
        EXPECT_EQ(console.text(Top + 3, Left, Left + 24), "\xC8" + std::string(23, '\xCD') + "\xBC");
        EXPECT_EQ(console.attrat(Top, Left), Box);
        EXPECT_EQ(console.attrat(Top, Left + 2), Heading);
        EXPECT_EQ(console.attrat(Top + 1, Left + 1), Highlight);
        EXPECT_EQ(console.attrat(Top + 1, Left + 23), Highlight);
        EXPECT_EQ(console.attrat(Top + 2, Left + 23), Enabled);
        // The shadow: two columns right, one row below.
        for (int r = Top + 1; r <= Top + 4; ++r) {
            EXPECT_EQ(console.attrat(r, Left + 25), makeattr(8, 0)) << r;
            EXPECT_EQ(console.attrat(r, Left + 26), makeattr(8, 0)) << r;
        }
        EXPECT_EQ(console.attrat(Top + 4, Left + 2), makeattr(8, 0));
        EXPECT_NE(console.attrat(Top + 4, Left + 1), makeattr(8, 0));
    });
    console.key(key::Down).key(key::Down).key(key::Enter);  // only two names: stays on XYZ
    EXPECT_EQ(pick(names, 0), 2);
}

TEST_F(PickListTest, AFooterIsCentredOnTheBottomRow) {
    console.check([this](ScriptedConsole&) {
        // Widest is the footer (9): box columns 3..15; the footer starts at
        // 3 + 13 / 2 - 9 / 2 = 5, the title at 3 + 13 / 2 - 3 / 2 = 8.
        EXPECT_EQ(console.text(Top + 2, Left, Left + 12), "\xC8\xCD Pick one\xCD\xBC");
        EXPECT_EQ(console.text(Top, Left, Left + 12), "\xC9\xCD\xCD\xCD\xCD T \xCD\xCD\xCD\xCD\xBB");
    });
    console.key(key::Enter);
    EXPECT_EQ(pick({"A"}, 10, {}, " T ", " Pick one"), 1);
}

TEST_F(PickListTest, AListNotFromOneOrABoxOffTheScreenIsRefusedUntouched) {
    const std::string before = console.dump();
    const std::vector<std::string> names = numbered(30);
    const std::vector<int> flags(30, 1);
    EXPECT_EQ(picklist(console, Top, Left, specialpickcolours(), names, flags, "", "", 10, 0), PickResult::NotFromOne);
    EXPECT_EQ(picklist(console, Top, Left, specialpickcolours(), names, flags, "", "", 0), PickResult::DoesNotFit);
    EXPECT_EQ(picklist(console, Top, 68, specialpickcolours(), names, flags, "", "", 10), PickResult::DoesNotFit);
    EXPECT_EQ(picklist(console, 0, Left, specialpickcolours(), names, flags, "", "", 10), PickResult::DoesNotFit);
    EXPECT_EQ(console.dump(), before);
    // Bottom row 25 and right column 80 still fit.
    console.key(key::Enter);
    EXPECT_EQ(picklist(console, 14, 67, specialpickcolours(), names, flags, "", "", 10), 1);
}

TEST_F(PickListTest, AnEmptyListHasNothingToChoose) {
    EXPECT_EQ(pick({}), PickResult::LeftArrow);
    EXPECT_EQ(pick({"", "A"}), PickResult::LeftArrow);
}

TEST(DrawBox, DoubleLinesAroundBlanksInTheCurrentColourAndTheCursorStays) {
    ScriptedConsole console;
    for (int r = 1; r <= 25; ++r) console.printat(r, 1, std::string(80, '#'));
    console.locate(20, 7);
    console.color(4, 7);
    drawbox(console, 2, 3, 5, 8);
    EXPECT_EQ(console.row(1), std::string(80, '#'));
    EXPECT_EQ(console.text(2, 2, 9), "#\xC9\xCD\xCD\xCD\xCD\xBB#");
    EXPECT_EQ(console.text(3, 2, 9), "#\xBA    \xBA#");
    EXPECT_EQ(console.text(4, 2, 9), "#\xBA    \xBA#");
    EXPECT_EQ(console.text(5, 2, 9), "#\xC8\xCD\xCD\xCD\xCD\xBC#");
    EXPECT_EQ(console.attrat(4, 5), makeattr(4, 7));
    EXPECT_EQ(console.cursorrow(), 20);
    EXPECT_EQ(console.cursorcol(), 7);
}

}  // namespace
}  // namespace numerika
