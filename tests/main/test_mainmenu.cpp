// Start-up and the main menu loop on the scripted console: the count
// lines, Escape, the exit question, the menu's memory across passes and
// hand-overs, printouts and the start-up failures.
#include "mainworkspace.h"

#include "shared/SharedBlock.h"
#include "records/SortOptions.h"

namespace numerika::testing {
namespace {

// makeattr takes the foreground first: menu text is colour 1 on 7, and the chosen line is 10 on 1.
constexpr std::uint8_t MenuText = makeattr(1, 7);
constexpr std::uint8_t MenuHilite = makeattr(10, 1);

using MainMenu = Workspace;

// Line one sets the width of both lines. " 0 records in Hebrew / Greek file." is 34 characters, so
// the 28 of the Enochian line are padded with 6 spaces; with 123 records line one grows to 36 and
// the padding to 8.
TEST_F(MainMenu, CountLinesFollowTheLengthOfLineOne) {
    auto [a, b] = NumMain::countlines(0, 0);
    EXPECT_EQ(a, " 0 records in Hebrew / Greek file.");
    EXPECT_EQ(b, padded(" 0 records in Enochian file.", a.size()));
    std::tie(a, b) = NumMain::countlines(123, 5);
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(b, " 5 records in Enochian file." + std::string(8, ' '));
    // Line 2 longer than line 1 is cut to its length.
    std::tie(a, b) = NumMain::countlines(0, 123456789);
    // With nine digits line two would be 36 characters, so the cut to 34 drops its last two, "e.".
    EXPECT_EQ(b, std::string(" 123456789 records in Enochian file.").substr(0, 34));
    // A file that could not be opened shows no count, and its line is whole.
    std::tie(a, b) = NumMain::countlines(5, std::nullopt);
    // Here the widths work the other way round: the message is 36 characters and sets the width,
    // and line one is padded from 34 to match.
    EXPECT_EQ(b, " The Enochian file cannot be opened.");
    EXPECT_EQ(a, padded(" 5 records in Hebrew / Greek file.", b.size()));
}

// The counts 123 and 5 differ in value and in digits, so swapped files or a wrong padding would
// show. Checks are queued along with the keys and run when the pass reaches them, so they see the
// screen as it stands before the next key.
TEST_F(MainMenu, ShowsBothCountsAndTheMenuOverTheBackground) {
    writewords("numerika.dat", std::vector<WordRecord>(123, word("A")));
    writewords("numcalls.dat", std::vector<WordRecord>(5, word("B", 2)));
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(21, 12, 47), " 123 records in Hebrew / Greek file.");
        EXPECT_EQ(c.text(22, 12, 47), " 5 records in Enochian file.        ");
        EXPECT_EQ(c.text(8, 22, 57).substr(0, 1), "\xC9");
        EXPECT_EQ(c.text(9, 24, 39), "Search data base");
        EXPECT_EQ(c.text(13, 24, 34), "Exit to DOS");
        EXPECT_EQ(c.attrat(9, 24), MenuHilite);
        EXPECT_EQ(c.attrat(1, 1), makeattr(2, 1));  // background in 2 on 1
        // Each background row is filled with one letter, 'a' for row 1 onwards, so a row's letter
        // tells where it came from: row 9 is 'i' and row 21 is 'u'.
        EXPECT_EQ(c.row(1), std::string(80, 'a'));
    });
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
    // Restored in order: the background is whole again.
    EXPECT_EQ(console.row(9), std::string(80, 'i'));
    EXPECT_EQ(console.row(21), std::string(80, 'u'));
}

// mainmenupass returns true to go on and false to end the program. Enter and a second Escape count
// as "any other key" at the exit question, so neither ends it; Y does in either case of letter.
TEST_F(MainMenu, EscapeShowsTheMenuAgainAndOnlyYEnds) {
    struct Case {
        int key;
        bool ends;
    };
    const Case cases[] = {{key::Up, false}, {key::F1, false}, {'n', false}, {key::Enter, false},
                          {key::Escape, false}, {'Y', true}, {'y', true}};
    for (const Case& c : cases) {
        ScriptedConsole console;
        NumMain program(console);
        program.startup();
        console.key(key::Escape);
        EXPECT_TRUE(program.mainmenupass());
        console.key('E').check([](ScriptedConsole& s) {
            EXPECT_EQ(s.text(21, 27, 54), " Press 'Y' to confirm exit. ");
            EXPECT_EQ(s.text(22, 27, 54), " any other key to continue. ");
        });
        console.key(c.key);
        EXPECT_EQ(program.mainmenupass(), !c.ends) << "key " << c.key;
        // An empty script shows that the key was taken by the question and not left for a later
        // menu.
        EXPECT_TRUE(console.scriptdone());
    }
}

// The choice lives in the shared block and counts from 1, item n being on row 8 + n: Analyse is 2
// on row 10, Printouts 3 on row 11. A fresh start holds 0 and opens on item 1.
TEST_F(MainMenu, OpensOnTheLastChoiceAndKeepsItAcrossAHandOver) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.key('A').key(key::Escape);  // into Analyse, out by Escape in the language bar
    EXPECT_TRUE(program.mainmenupass());
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.attrat(10, 24), MenuHilite);
        EXPECT_EQ(c.attrat(9, 24), MenuText);
    });
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());

    // A block handed back (as numprint does) brings the choice "Printouts";
    // everything else is set afresh.
    SharedBlock handed;
    setupdefinitions(handed);
    handed.MainMenu.winspec.choice = 3;
    // The altered text and path travel in the same block as the choice, so the checks below can
    // tell what is taken over from what is set again.
    handed.MainMenu.lines[0] = "Changed by someone else";
    handed.settings.datapath = "/nowhere/";
    ScriptedConsole next;
    next.sethandedover(handed.encode());
    NumMain again(next);
    again.startup();
    EXPECT_EQ(again.block().MainMenu.winspec.choice, 3);
    EXPECT_EQ(again.block().settings.datapath, datapath());
    next.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.attrat(11, 24), MenuHilite);
        EXPECT_EQ(c.text(9, 24, 39), "Search data base");
    });
    next.key(key::Escape);
    EXPECT_TRUE(again.mainmenupass());

    // Damaged bytes are ignored: a fresh start on item 1.
    auto bytes = handed.encode();
    // One flipped bit in the middle is enough for the block to be refused as a whole: the choice
    // comes out as 0 and not the 3 it carried.
    bytes[bytes.size() / 2] ^= 1;
    ScriptedConsole third;
    third.sethandedover(bytes);
    NumMain fresh(third);
    fresh.startup();
    EXPECT_EQ(fresh.block().MainMenu.winspec.choice, 0);
}

// A hand-over leaves mainmenupass as a ProgramSwitch exception carrying the program's path and the
// encoded block, so a normal return is the failure here.
TEST_F(MainMenu, PrintoutsHandOverTheBlockToNumprintAfterTheDiskPrompt) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.key('P').check([this](ScriptedConsole& c) {
        EXPECT_EQ(c.text(22, 2, 79), padded(" Put disk with numprint in drive A:", 78));
        EXPECT_EQ(c.text(23, 3, 29), "Press <Enter> to continue:?");
        // The program file is created only while the prompt is up; Enter then finds it and the
        // hand-over goes ahead.
        writetext(programpath() + "numprint", "#!/bin/sh\n");
    });
    console.key(key::Enter);
    try {
        program.mainmenupass();
        FAIL() << "no hand-over";
    } catch (const ProgramSwitch& s) {
        EXPECT_EQ(s.program, programpath() + "numprint");
        const auto block = SharedBlock::decode(s.block);
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(block->MainMenu.winspec.choice, 3);
        // Index 24 is the 25th background line, hence 'y'.
        EXPECT_EQ(block->ScreenLines[24], std::string(80, 'y'));
        EXPECT_EQ(block->settings.datapath, datapath());
    }
}

TEST_F(MainMenu, SortCommandsWriteSortoptsAndStartNumsort) {
    // With numsort in place beforehand no disk prompt comes up, so the script needs no Enter.
    writetext(programpath() + "numsort", "#!/bin/sh\n");
    for (char option : {'4', '5', '6', '7'}) {
        ScriptedConsole console;
        NumMain program(console);
        program.startup();
        console.key('F').key(option);
        try {
            program.mainmenupass();
            FAIL() << "no hand-over";
        } catch (const ProgramSwitch& s) {
            EXPECT_EQ(s.program, programpath() + "numsort");
            // The file holds just the option's character and a line end, '4' giving 34 0D 0A. It
            // stays three bytes through all four rounds, so each command replaces the file and
            // does not append to it.
            EXPECT_EQ(readbytes(datapath() + "sortopts.dat"),
                      (std::vector<std::uint8_t>{static_cast<std::uint8_t>(option), '\r', '\n'}));
        }
    }
}

TEST_F(MainMenu, SearchDataBaseOpensTheSearchMenuAndComesBack) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.key('S').check([](ScriptedConsole& c) {
        EXPECT_NE(c.row(8).find(" SEARCH THE DATA BASE "), std::string::npos) << c.row(8);
    });
    // C leaves the Search menu and ends the first pass; the check and the Escape after it belong
    // to the second, which is why two passes are run below.
    console.key('C');
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(9, 24, 39), "Search data base"); });
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
    EXPECT_TRUE(program.mainmenupass());
    EXPECT_TRUE(console.scriptdone());
}

TEST_F(MainMenu, MaintenanceMenuReturnsOnItemZero) {
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.key('F').check([](ScriptedConsole& c) {
        EXPECT_NE(c.row(8).find(" File Maintenance Menu "), std::string::npos);
        EXPECT_EQ(c.text(16, 22, 43), "0. Return to Main Menu");
    });
    // Escape does not leave this menu, while 0 does. Had Escape ended the pass, the 0 would still
    // be in the script and scriptdone would fail.
    console.key(key::Escape).key('0');
    EXPECT_TRUE(program.mainmenupass());
    EXPECT_TRUE(console.scriptdone());
}

// startup gets through without the file; the prompt comes up in the pass. The check creates an
// empty file while the prompt waits, and Enter tries again and counts 0 records.
TEST_F(MainMenu, MissingDataFileHoldsAtTheDiskPrompt) {
    fs::remove(data("numcalls.dat"));
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.check([this](ScriptedConsole& c) {
        EXPECT_EQ(c.text(22, 2, 79), padded(" Put disk with numcalls.dat in drive C:", 78));
        writebytes(data("numcalls.dat"), {});
    });
    console.key(key::Enter).check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(22, 12, 39), " 0 records in Enochian file.");
    });
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
}

// startup reports these failures by throwing FatalExit, and the text must name the file or the
// number of lines found. 24 lines are too few, since the block's background reaches index 24.
TEST_F(MainMenu, StartUpEndsWithAMessageOnMissingOrShortFiles) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* expect;
    };
    const Case cases[] = {
        {"no settings", [] { fs::remove("numerika.set"); }, "numerika.set"},
        {"no screen", [] { fs::remove("numerika.scr"); }, "numerika.scr"},
        {"24 screen lines",
         [] {
             std::string s;
             for (int i = 0; i < 24; ++i) s += "line\r\n";
             writetext("numerika.scr", s);
         },
         "24 lines"},
    };
    for (const Case& c : cases) {
        // The files are written anew for each case, or the damage of one would carry over and hide
        // the error expected of the next.
        setupfiles();
        c.damage();
        ScriptedConsole console;
        NumMain program(console);
        try {
            program.startup();
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": started";
        } catch (const FatalExit& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(MainMenu, ScreenLinesAreCutTo80) {
    std::string s;
    // 26 lines of 100 characters are too many and too long, yet neither stops the start. startup
    // alone fills ScreenLines, so no menu pass is needed.
    for (int i = 0; i < 26; ++i) s += std::string(100, 'x') + "\r\n";
    writetext("numerika.scr", s);
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    for (const auto& line : program.block().ScreenLines) EXPECT_EQ(line, std::string(80, 'x'));
}

TEST_F(MainMenu, WarnsAboutADataFileBeyond32767Records) {
    // A record takes 84 bytes, so 2752512 bytes make 32768 records, one more than a signed 16-bit
    // number can hold. Growing the file is enough, as the count follows from its size.
    fs::resize_file(data("numerika.dat"), std::uintmax_t{84} * 32768);
    ScriptedConsole console;
    NumMain program(console);
    program.startup();
    console.check([](ScriptedConsole& c) {  // runs during the warning's pause
        EXPECT_NE(c.row(22).find("numerika.dat holds 32768 records"), std::string::npos) << c.row(22);
    });
    // The same key does two jobs, so the script holds no separate key for the pause.
    console.key(key::Down);  // ends the pause early; the menu takes it
    console.check([](ScriptedConsole& c) {
        // The full count is still shown after the warning, neither capped at 32767 nor turned
        // negative.
        EXPECT_EQ(c.text(21, 12, 49), " 32768 records in Hebrew / Greek file.");
        EXPECT_EQ(c.row(24), std::string(80, 'x'));  // the picture is back under the window
    });
    console.key(key::Escape);
    EXPECT_TRUE(program.mainmenupass());
}

}  // namespace
}  // namespace numerika::testing
