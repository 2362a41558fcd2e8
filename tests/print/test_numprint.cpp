// numprint on the scripted console: the key menu, the limits with their
// messages and the range they give, the device and confirmation menus, the
// disk file, and the return to nummain.
#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "printworkspace.h"

using namespace numerika;
using namespace numerika::test;

namespace {

// Hebrew/Greek words in file order; by word: Aa Ab Ac Ad Ada Adam Ae.
std::vector<WordRecord> hebrewgreek() {
    // The place in this list is the record number, counted from 1: Ad is 1, Ab is 2, Adam is 6.
    // The special index {6, 2, 1} and the tests that change words[1] (Ab) rest on this order, so a
    // new word belongs at the end, and it also changes the counts the tests expect.
    return {makeword("Ad", "mist", 1, 5),     makeword("Ab", "father", 1, 3),
            makeword("Ada", "adornment", 1, 80), makeword("Ac", "x", 3, 23),
            makeword("Ae", "y", 1, 0),        makeword("Adam", "man", 1, 45, 605),
            makeword("Aa", "z", 1, 2)};
}

// The files must be written and the block handed over before a program is built on the console. A
// test then queues its whole script of keys and checks first and runs the program over it. A check
// runs when the script reaches it, so it sees the screen as it stands between the keys queued
// before and after it.
struct NumPrintSetup : ::testing::Test {
    Workspace ws;
    ScriptedConsole console;

    NumPrintSetup() {
        ws.datafile(1, hebrewgreek());
        ws.datafile(2, {makeword("Zir", "i am", 2, 1, 2, 3, 4)});
        ws.comments({});
        console.sethandedover(ws.block());
    }

    // Runs numprint until the script is used up (at the next key menu).
    void runtoend(PortDevices devices = {}) {
        // The program lives only inside this call, while console and ws outlive it, so a test can
        // look at the last screen and the files afterwards. A run that ends in any other way, such
        // as a switch to nummain, fails here.
        NumPrint program(console, std::move(devices));
        EXPECT_THROW(program.run(), ScriptExhausted);
    }
    // Key menu item, format, and two limits, each ended by Enter.
    void limits(char item, char format, std::string_view low, std::string_view high) {
        // The menu item and the format act on the single key; only the two limits need Enter.
        console.key(item).key(format).type(low).key(key::Enter).type(high).key(key::Enter);
    }
    // Title accepted, then the default disk file and Proceed.
    void todiskfile() { console.key(key::Enter).key('5').key(key::Enter).key('P'); }
};

// The words of a compact word listing, in order.
std::vector<std::string> printedwords(const std::string& bytes) {
    std::vector<std::string> words;
    // The tests on length, margin and sixth character pick out the word lines. A header line
    // starts at the margin or has a blank at offset 5, and a value line such as "    2  Aa" has
    // its number inside the first five characters. The length is tested first, so line[5] is
    // always within the line.
    for (const auto& line : outputlines(bytes))
        if (line.size() > 74 && line.starts_with("     ") && line[5] != ' ') words.emplace_back(trimright(line.substr(5, 30)));
    return words;
}

// These are the five lines at the top of a page. In outputlines they have the indexes 0 (empty), 1
// (title), 2 (key and date), 3 (limits and page) and 4 (rule), so the first line of the listing
// proper is lines[5]. The date is fixed text and must agree with the one the run prints.
std::string header(std::string_view limits) {
    return crlf({"", blanks(33) + "Numerika Data Base" + blanks(33),
                 pad("Indexed on: Hebrew / Greek Words", 69) + "12-22-2026", pad(limits, 69) + "Page  1 ",
                 std::string(80, '-')});
}

using Words = std::vector<std::string>;

}  // namespace

TEST_F(NumPrintSetup, KeyMenuWindowTitleFooterAndColours) {
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(7, 20, 20), "\xC9");
        EXPECT_NE(c.row(7).find(" Key Printout On: "), std::string::npos);
        EXPECT_EQ(c.text(8, 22, 45), "1.  Hebrew / Greek Words");
        // The nine numbered items fill rows 8 to 16, which puts A on row 17 and B on row 18. By
        // the same count item 4 is on row 11.
        EXPECT_EQ(c.text(17, 22, 42), "A.  Use Special Index");
        EXPECT_EQ(c.text(18, 22, 47), "B.  Return to Main Program");
        EXPECT_NE(c.row(19).find(" <Character> \x18 \x19 \x11\xC4\xD9 or use mouse "), std::string::npos);
        EXPECT_EQ(c.attrat(7, 20), makeattr(4, 7));
        EXPECT_EQ(c.attrat(8, 22), makeattr(10, 1));  // item 1 highlighted
        EXPECT_EQ(c.attrat(9, 22), makeattr(1, 7));
        // The menu window is drawn over the screen that was handed over, so text outside the
        // window must still be there.
        EXPECT_EQ(c.text(1, 1, 10), "backdrop 1");  // the handed-over background
        EXPECT_EQ(c.attrat(1, 1), makeattr(2, 1));
    });
    runtoend();
}

TEST_F(NumPrintSetup, WordLimitsAbToAdTakeEveryWordThatBeginsWithAd) {
    limits('1', 'C', "Ab", "Ad");
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(5, 1, 26), "\xBA  Short printout format. ");
        EXPECT_EQ(c.text(8, 3, 24), " First word to print: ");
        EXPECT_EQ(c.text(9, 3, 22), "Last word to print: ");
        // By word, Ab is entry 2 and Ad is entry 4. As Ad is an exact match, the range runs on
        // over Ada and Adam to entry 6, and 2 to 6 makes 5 records.
        EXPECT_EQ(c.text(15, 3, 41), "A total of 5 records will be printed.  ");
        EXPECT_EQ(c.text(12, 3, 30), std::string(28, ' '));  // both limits found
        EXPECT_EQ(c.text(18, 3, 63), " Enter Title for printout. (Title will be centered on page.) ");
        EXPECT_EQ(c.text(19, 3, 20), "Numerika Data Base");
    });
    todiskfile();
    runtoend();
    EXPECT_EQ(printedwords(ws.read("printout.txt")), (Words{"Ab", "Ac", "Ad", "Ada", "Adam"}));
    // The next key menu says how many records went to which file.
    EXPECT_EQ(trimright(console.text(24, 3, 79)), "5 records written to " + ws.path("printout.txt") + ".");
}

TEST_F(NumPrintSetup, WordLimitsTakeNativeLettersAsTheirTransliteration) {
    // The Hebrew/Greek file takes both scripts: alpha and shin give "ASh",
    // which comes before every word of the file.
    console.key('1').key('C').typeutf8("\xce\xb1\xd7\xa9");
    // The check comes before Enter, so the letters are already turned into Latin ones while they
    // are typed.
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(8, 25, 28), "ASh "); });
    console.key(key::Enter).type("Ae").key(key::Enter);
    todiskfile();
    runtoend();
    // Capital S sorts before small a, so "ASh" comes before "Aa". With nothing below it, the
    // nearest entry is the first, and the range up to Ae is the whole file.
    EXPECT_EQ(printedwords(ws.read("printout.txt")), (Words{"Aa", "Ab", "Ac", "Ad", "Ada", "Adam", "Ae"}));

    // The Enochian file takes Latin letters only; the refusal is told on row 10.
    console.key('4').key('C').typeutf8("Z\xce\xb1");
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(8, 25, 26), "Z ");
        EXPECT_EQ(c.text(10, 3, 46), "An Enochian word is typed in Latin letters. ");
    });
    // The refused letter leaves the Z in the field, so "ir" completes it to "Zir".
    console.type("ir").key(key::Enter).type("Zir").key(key::Enter);
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(15, 3, 39), "A total of 1 records will be printed."); });
    // No title is typed here, so the script runs out before anything is printed.
    runtoend();
}

TEST_F(NumPrintSetup, LimitsWithoutExactMatchesUseTheNearestEntries) {
    limits('1', 'C', "Abb", "Acz");
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(12, 3, 55), " No match for lower limit. Assigning nearest record. ");
        EXPECT_EQ(c.text(13, 3, 55), " No match for upper limit. Assigning nearest record. ");
        // Both limits move outwards: Abb goes down to Ab and Acz goes up to Ad. That is entries 2
        // to 4, 3 records, where the limits taken strictly would leave Ac alone.
        EXPECT_EQ(c.text(15, 3, 39), "A total of 3 records will be printed.");
    });
    todiskfile();
    runtoend();
    // The upper search ends at its nearest entry; no prefix run is added.
    EXPECT_EQ(printedwords(ws.read("printout.txt")), (Words{"Ab", "Ac", "Ad"}));
}

TEST_F(NumPrintSetup, AnUpperLimitBelowTheLowerIsSwappedWithAMessage) {
    limits('1', 'C', "Ad", "Ab");
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(10, 3, 55), " Second word is alphabetically lower. Words swapped. ");
    });
    todiskfile();
    runtoend();
    const std::string out = ws.read("printout.txt");
    // After the swap the limits work as if typed in order: Ad is now the upper one and brings Ada
    // and Adam with it.
    EXPECT_EQ(printedwords(out), (Words{"Ab", "Ac", "Ad", "Ada", "Adam"}));
    // The header shows the limits in their swapped order, not as they were typed.
    EXPECT_EQ(outputlines(out)[3].substr(0, 13), "For: Ab to Ad");
}

TEST_F(NumPrintSetup, EqualLimitsPrintTheWordsBeginningWithThem) {
    limits('1', 'C', "Ad", "Ad");
    todiskfile();
    runtoend();
    // Both searches end at Ad, and the exact upper match then takes in the words that begin with
    // it. Without that step one record would be printed.
    EXPECT_EQ(printedwords(ws.read("printout.txt")), (Words{"Ad", "Ada", "Adam"}));
}

TEST_F(NumPrintSetup, ValueLimitsLettersCountZeroAndOutOfRangeAsksAgain) {
    // By value1: Ae 0, Aa 2, Ab 3, Ad 5, Ac 23, Adam 45, Ada 80.
    console.key('2').key('C').type("abc").key(key::Enter);
    // The number does not fit in 16 bits. The lower limit stays as it was and the upper one is
    // asked for again, so the next number typed is still the upper limit.
    console.type("99999").key(key::Enter);
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(10, 3, 46), " A value must lie between -32768 and 32767. ");
    });
    console.type("5").key(key::Enter);
    console.check([](ScriptedConsole& c) {
        // The letters count as zero for the search but stay on the screen, and in the header, as
        // they were typed.
        EXPECT_EQ(c.text(8, 3, 30), " First value to print: abc  ");
        EXPECT_EQ(c.text(9, 3, 29), " Last value to print: 5    ");
        // A valid number wipes the message of the refused one.
        EXPECT_EQ(c.text(10, 3, 46), std::string(44, ' '));
        // With "abc" as 0, the range 0 to 5 holds the values 0, 2, 3 and 5, which are Ae, Aa, Ab
        // and Ad.
        EXPECT_EQ(c.text(15, 3, 39), "A total of 4 records will be printed.");
    });
    todiskfile();
    runtoend();
    const auto lines = outputlines(ws.read("printout.txt"));
    EXPECT_EQ(lines[3].substr(0, 14), "For: abc to 5 ");
    // value 0 starts no group; 2, 3 and 5 each start one.
    EXPECT_EQ(lines[5], blanks(7) + pad("Ae", 31) + blanks(10) + pad(blanks(29) + "Y", 32));
    // A new group puts one line before itself: Ae is at index 5, so Aa is at 7, Ab at 9 and Ad at
    // 11.
    EXPECT_EQ(lines[7].substr(0, 9), "    2  Aa");
    EXPECT_EQ(lines[9].substr(0, 9), "    3  Ab");
    EXPECT_EQ(lines[11].substr(0, 9), "    5  Ad");
}

// Each key asks for limits of its own kind and names itself in the header;
// item 8's header name is not its menu text.
TEST_F(NumPrintSetup, EachKeyAsksForItsKindOfLimitsAndNamesItselfInTheHeader) {
    struct Case {
        char item;
        const char* low;
        const char* high;
        const char* lowprompt;
        const char* highprompt;
        const char* header;
    };
    for (const Case k :
         {Case{'4', "A", "z", " First word to print: ", "Last word to print: ", "Enochian Words"},
          Case{'8', "0", "9", " First value to print: ", " Last value to print: ", "Enochian Hebrew Sound Equiv."},
          Case{'9', "A", "z", " First meaning to print: ", " Last meaning to print: ", "Enochian Meanings"}}) {
        SCOPED_TRACE(k.item);
        // A fresh console for each case keeps keys, checks and screen of one case out of the next.
        ScriptedConsole run;
        run.sethandedover(ws.block());
        run.key(k.item).key('C').type(k.low).key(key::Enter).type(k.high).key(key::Enter);
        run.check([&](ScriptedConsole& c) {
            // The prompt starts in column 3, so its last column is 2 plus its length.
            EXPECT_EQ(c.text(8, 3, 2 + static_cast<int>(std::string_view(k.lowprompt).size())), k.lowprompt);
            EXPECT_EQ(c.text(9, 3, 2 + static_cast<int>(std::string_view(k.highprompt).size())), k.highprompt);
        });
        run.key(key::Enter).key('5').key(key::Enter).key('P');
        NumPrint program(run);
        EXPECT_THROW(program.run(), ScriptExhausted);
        // Each round writes the same file again, so what is read here is the listing of this case.
        const auto lines = outputlines(ws.read("printout.txt"));
        ASSERT_GT(lines.size(), 2u);
        EXPECT_EQ(lines[2], pad("Indexed on: " + std::string(k.header), 69) + "12-22-2026");
    }
}

TEST_F(NumPrintSetup, TheDefaultDiskFileReplacesAnOlderOneWithTheListing) {
    // The old file is longer than the new listing, so any part of it left behind would show in the
    // comparison of the whole file.
    ws.file("printout.txt", std::string(5000, 'o'));
    limits('1', 'M', "Ab", "Ac");
    todiskfile();
    console.check([](ScriptedConsole& c) {  // runs at the listing's first key poll
        EXPECT_EQ(c.text(9, 3, 39), " Press <ESC> key to cancel printout. ");
        EXPECT_EQ(c.text(22, 3, 25), "Printing page number: 1");
    });
    runtoend();
    // The meaning is printed in capitals and ends at column 77: 30 + 17 + 24 characters before
    // FATHER, 30 + 17 + 29 before X. The type 1 word has a w/Final column of 16 characters; the
    // type 3 word has 16 more blanks in front instead (37 against 21), so Type and Loc line up. A
    // form feed ends the page.
    EXPECT_EQ(ws.read("printout.txt"),
              header("For: Ab to Ac") +
                  crlf({pad("Ab", 30) + blanks(17) + blanks(24) + "FATHER",
                        blanks(21) + "Value:    3   w/Final:    0    Type:  1    Loc:         ", "",
                        pad("Ac", 30) + blanks(17) + blanks(29) + "X",
                        blanks(37) + "Value:   23    Type:  3    Loc:         ", ""}) +
                  "\f");
}

TEST_F(NumPrintSetup, TheLongFormatReadsTheWordsCommentLines) {
    std::vector<WordRecord> words = hebrewgreek();
    // Comment lines are counted from 1, so 2 is "first line", and a start that is one off would
    // print "someone else's".
    words[1].commentstart = 2;  // Ab owns comment lines 2 and 3
    words[1].commentcount = 2;
    ws.datafile(1, words);
    ws.comments({"someone else's", "first line", "second line"});
    limits('1', 'L', "Ab", "Ab");
    todiskfile();
    runtoend();
    const auto lines = outputlines(ws.read("printout.txt"));
    // The header takes 5 lines and the record 5: two of its own, its two comment lines and an
    // empty one. One last line follows them.
    ASSERT_EQ(lines.size(), 5u + 5 + 1);
    EXPECT_EQ(lines[7], "   " + pad("first line", 76));
    EXPECT_EQ(lines[8], "   " + pad("second line", 76));
    EXPECT_EQ(lines[9], "");
}

TEST_F(NumPrintSetup, CommentLinesPastTheEndOfTheFileAreReported) {
    std::vector<WordRecord> words = hebrewgreek();
    words[1].commentstart = 7;
    words[1].commentcount = 1;
    ws.datafile(1, words);
    limits('1', 'L', "Ab", "Ab");
    todiskfile();
    console.check([](ScriptedConsole& c) {  // in the notice's pause
        EXPECT_NE(c.row(22).find("Comment lines missing"), std::string::npos);
    });
    runtoend();
}

TEST_F(NumPrintSetup, CancellingLeavesAnOlderFileUntouchedAndMakesNoNewOne) {
    ws.file("printout.txt", "older printout");
    limits('1', 'C', "Ab", "Ac");
    // The last 'C' answers the confirmation menu with Cancel; the same key in the format menu
    // means the compact format.
    console.key(key::Enter).key('5').key(key::Enter).key('C');
    runtoend();
    EXPECT_EQ(ws.read("printout.txt"), "older printout");

    // A new name that is cancelled is never created.
    limits('1', 'C', "Ab", "Ac");
    // CtrlY clears the file name that is offered, so that the typed path replaces it and is not
    // added to it.
    console.key(key::Enter).key('5').key(key::CtrlY).type(ws.path("new.txt")).key(key::Enter).key('C');
    runtoend();
    EXPECT_FALSE(ws.exists("new.txt"));
}

TEST_F(NumPrintSetup, AFormatLeftWithEscapeStillAsksForTheDeviceButPrintsNothing) {
    ws.file("printout.txt", "older printout");
    // Escape in the format menu skips the limits and the title. The device menu is next, so the
    // '5' below comes without the Enter that accepts a title.
    console.key('1').key(key::Escape);
    console.check([](ScriptedConsole& c) { EXPECT_NE(c.row(5).find(" Select output device: "), std::string::npos); });
    console.key('5').key(key::Enter).key('P');
    runtoend();
    // Proceed creates or empties the named file, even with nothing to print.
    ASSERT_TRUE(ws.exists("printout.txt"));
    EXPECT_EQ(ws.read("printout.txt"), "");
}

TEST_F(NumPrintSetup, AMissingPortOrAnUncreatableNameIsNotAvailableAndTheMenuComesBack) {
    // The ports used here point at names in the test's own directory that do not exist, and the
    // print command is empty, so a printer on the machine that runs the tests is not used.
    PortDevices none;
    none.lpcommand = "";
    none.lpt1 = {ws.path("no-lp0")};
    none.lpt2 = {ws.path("no-lp1")};
    none.com1 = ws.path("no-ttyS0");
    limits('1', 'C', "Ab", "Ac");
    // The failed opening drops keys typed ahead; the mouse event stands for
    // the moment the user starts typing again.
    console.key(key::Enter).key('2').mouse(1, 1);
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(25), "Device not available.");
        EXPECT_NE(c.row(5).find(" Select output device: "), std::string::npos);
    });
    // The directories in this path do not exist, so the file cannot be created. It is answered in
    // the same way as a missing port.
    console.key('5').key(key::CtrlY).type(ws.path("no/such/dir/x.txt")).key(key::Enter).mouse(1, 1);
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(25), "Device not available.");
        EXPECT_NE(c.row(5).find(" Select output device: "), std::string::npos);
    });
    // Item 6 leaves the device menu without printing, and the script ends at the key menu.
    console.key('6');
    runtoend(none);
}

TEST_F(NumPrintSetup, AProgramFileNameIsRefusedAndTheFileKept) {
    const std::string data = ws.read("numerika.dat");
    limits('1', 'C', "Ab", "Ac");
    // The name is typed in capitals while the data file has small letters, so the comparison with
    // the program's own files must ignore case. The index below is typed exactly as it is named.
    console.key(key::Enter).key('5').key(key::CtrlY).type(ws.path("NUMERIKA.DAT")).key(key::Enter).mouse(1, 1);
    console.check([](ScriptedConsole& c) { EXPECT_NE(c.row(25).find("own files"), std::string::npos); });
    console.key('5').key(key::CtrlY).type(ws.path("hword.idx")).key(key::Enter).mouse(1, 1);
    console.check([](ScriptedConsole& c) { EXPECT_NE(c.row(25).find("own files"), std::string::npos); });
    console.key('6');
    runtoend();
    EXPECT_EQ(ws.read("numerika.dat"), data);
}

TEST_F(NumPrintSetup, AReadOnlyWindowPrintsOnlyOutsideTheDataBase) {
    // The chain browses read-only: numprint adopts that at its start.
    unsetenv(WriterLockVariable);
    WriterLock browsing;
    // This has to be in place before the program is built, because the state is taken over at its
    // start.
    browsing.passreadonly(ws.settings.datapath);
    // A second directory is needed because everything in the workspace lies inside the data
    // directory, where a read-only window may not write.
    const test::TempDir elsewhere("print-out");
    const std::filesystem::path outside = elsewhere.path() / "printout.txt";
    limits('1', 'C', "Ab", "Ac");
    console.key(key::Enter).key('5').key(key::Enter);  // the default printout.txt, in the data directory
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.row(22).substr(2, 9), "Not done:");
    });
    console.key('5').key(key::CtrlY).type(outside.string()).key(key::Enter).key('P');
    {
        // The program is built here and not by runtoend, which does not pass the third argument.
        // The inner block ends the program before the environment is cleared.
        NumPrint program(console, {}, true);
        EXPECT_THROW(program.run(), ScriptExhausted);
    }
    // The variable belongs to the whole test process; left set, it would make later tests start
    // read-only.
    unsetenv(WriterLockVariable);
    EXPECT_FALSE(std::filesystem::exists(ws.path("printout.txt")));
    EXPECT_EQ(printedwords(test::readtext(outside.string())), (Words{"Ab", "Ac"}));
}

TEST_F(NumPrintSetup, APortReceivesTheListing) {
    PortDevices devices;
    devices.com1 = ws.path("serial.out");
    // An ordinary file stands in for the serial device. It must exist beforehand, since a port
    // whose device is missing is not available.
    ws.file("serial.out", "");
    limits('1', 'C', "Ab", "Ab");
    // A port asks for no file name, so Proceed follows the choice of device at once.
    console.key(key::Enter).key('3').key('P');
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.text(5, 3, 29), " Routing printout to COM1: "); });
    runtoend(devices);
    EXPECT_EQ(printedwords(ws.read("serial.out")), (Words{"Ab"}));
}

TEST_F(NumPrintSetup, EscapeInTheKeyMenuShowsItAgainAndReturnStartsNummain) {
    console.key('4').key(key::Escape);  // item 4, then Escape in the format menu
    console.key('6');                    // cancel at the device menu
    console.key(key::Escape);            // Escape in the key menu: the menu again
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.attrat(11, 22), makeattr(10, 1));  // still on item 4
    });
    console.key('B');
    NumPrint program(console);
    // The exception is caught by hand because the test needs its contents: the program to start
    // and the block handed on to it.
    try {
        program.run();
        FAIL() << "numprint did not start nummain";
    } catch (const ProgramSwitch& s) {
        EXPECT_EQ(s.program, ws.settings.programpath + "nummain");
        const auto block = SharedBlock::decode(s.block);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->MainMenu.winspec.choice, 3);  // nummain opens on "Printouts"
        // The background that came in with the block goes out again unchanged, so nummain can show
        // the same screen.
        EXPECT_EQ(block->ScreenLines[0], pad("backdrop 1", 80));
    }
    EXPECT_EQ(console.cursorrow(), 1);
    EXPECT_EQ(console.cursorcol(), 1);
}

TEST_F(NumPrintSetup, AMissingIndexIsReportedAndTheKeyMenuComesBack) {
    std::filesystem::remove(ws.path("ewords.idx"));
    console.key('4').check([](ScriptedConsole& c) {  // runs in the notice's pause
        EXPECT_EQ(c.text(22, 2, 45), " ewords.idx: File not found. Sort the files.");
    });
    console.mouse(1, 1);  // lets the pause run out
    console.check([](ScriptedConsole& c) {
        EXPECT_NE(c.row(7).find(" Key Printout On: "), std::string::npos);
    });
    runtoend();
    // The notice must stay up for a pause of 2 seconds; the console records the pauses it is asked
    // for.
    EXPECT_NE(std::find(console.pauses().begin(), console.pauses().end(), 2.0), console.pauses().end());
}

namespace {

// An index is a row of 16-bit numbers, low byte first, with the signature as the last one. The
// signature is 256 times the data file plus the field: entry 6 with 256 + 1 gives the bytes 06 00
// 01 01, which is record 6, file 1, field 1 (the word).
std::string specialindex(std::initializer_list<int> entries, int signature) {
    std::string out;
    for (int e : entries) {
        out += static_cast<char>(e & 0xFF);
        out += static_cast<char>((e >> 8) & 0xFF);
    }
    out += static_cast<char>(signature & 0xFF);
    out += static_cast<char>((signature >> 8) & 0xFF);
    return out;
}

}  // namespace

TEST_F(NumPrintSetup, ASpecialIndexPrintsAllItsEntriesUnderItsName) {
    ws.file("FATHERS.SPL", specialindex({6, 2, 1}, 256 + 1));  // words Adam, Ab, Ad
    console.key('A');
    console.check([](ScriptedConsole& c) { EXPECT_NE(c.row(6).find(" Select Index To Use "), std::string::npos); });
    // Enter takes the highlighted index, the only one saved here. The format follows, and the
    // limits are skipped because all entries are printed.
    console.key(key::Enter).key('C');
    console.check([](ScriptedConsole& c) {
        EXPECT_EQ(c.text(6, 3, 20), std::string(18, ' '));  // no limit prompts
        EXPECT_EQ(c.text(8, 3, 20), std::string(18, ' '));
        EXPECT_EQ(c.text(15, 3, 39), "A total of 3 records will be printed.");
    });
    todiskfile();
    runtoend();
    const std::string out = ws.read("printout.txt");
    const auto lines = outputlines(out);
    EXPECT_EQ(lines[2], pad("Indexed on: Special Index", 69) + "12-22-2026");
    EXPECT_EQ(lines[3], pad("Index name: FATHERS.SPL", 69) + "Page  1 ");
    EXPECT_EQ(printedwords(out), (Words{"Adam", "Ab", "Ad"}));  // the index's own order
}

TEST_F(NumPrintSetup, ASpecialIndexTakesItsKeyTypeFromItsField) {
    // Zir and Ol share the value4 of 4 and Ga has 8, so the listing must show one group of two
    // words and one of a single word. Their other values differ, so grouping by the wrong field
    // would show.
    ws.datafile(2, {makeword("Zir", "i am", 2, 1, 2, 3, 4), makeword("Ol", "to make", 2, 9, 9, 9, 4),
                    makeword("Ga", "not", 2, 5, 5, 5, 8)});
    ws.file("hse.spl", specialindex({1, 2, 3}, 512 + 7));  // value4 of the Enochian file
    console.key('A').key(key::Enter).key('C');
    todiskfile();
    runtoend();
    const auto values = outputlines(ws.read("printout.txt"));
    EXPECT_EQ(values[3].substr(0, 20), "Index name: hse.spl ");
    // The first record starts a group, whose extra line moves it from index 5 to 6. Ol follows
    // without a number, and Ga starts the next group at 9.
    EXPECT_EQ(values[6].substr(0, 10), "    4  Zir");  // grouped by value4
    EXPECT_EQ(values[7].substr(0, 10), "       Ol ");
    EXPECT_EQ(values[9].substr(0, 9), "    8  Ga");

    // Location: the compact word layout, and no value groups in medium.
    std::filesystem::remove(ws.path("hse.spl"));
    // The index used before is removed first, so that Enter in the picker can only mean this one.
    // Field 3 is the location, and entries 3 and 1 are Ga and Zir.
    ws.file("loc.spl", specialindex({3, 1}, 512 + 3));
    console.key('A').key(key::Enter).key('C');
    todiskfile();
    runtoend();
    EXPECT_EQ(printedwords(ws.read("printout.txt")), (Words{"Ga", "Zir"}));
    console.key('A').key(key::Enter).key('M');
    todiskfile();
    runtoend();
    const auto medium = outputlines(ws.read("printout.txt"));
    // Ga is the first line after the header, at index 5; a value group would have put a line
    // before it.
    EXPECT_EQ(medium[5].substr(0, 3), "Ga ");
    EXPECT_EQ(medium[6].substr(0, 10), "      A.S.");
}

TEST_F(NumPrintSetup, NoSpecialIndexChosenGoesBackToTheKeyMenu) {
    console.key('A');  // nothing saved: the key menu at once
    console.check([](ScriptedConsole& c) { EXPECT_NE(c.row(7).find(" Key Printout On: "), std::string::npos); });
    console.key(key::Escape);
    runtoend();
    ws.file("one.spl", specialindex({1}, 257));
    // An arrow key leaves the picker with nothing chosen even though an index is there, and no
    // format is asked for.
    console.key('A').key(key::Left);  // the picker left with an arrow
    console.check([](ScriptedConsole& c) { EXPECT_NE(c.row(7).find(" Key Printout On: "), std::string::npos); });
    runtoend();
}

TEST(NumPrintStart, WithoutAHandOverItReadsTheSettingsAndTheScreenFile) {
    Workspace ws;
    std::string screen = "own screen\r\n";
    // The first line and these 24 empty ones make the 25 rows of a full screen.
    for (int r = 2; r <= 25; ++r) screen += "\r\n";
    ws.file("numerika.scr", screen);
    ScriptedConsole console;
    console.check([](ScriptedConsole& c) { EXPECT_EQ(c.row(1), "own screen"); });
    console.key('B');
    NumPrint program(console);
    EXPECT_THROW(program.run(), ProgramSwitch);

    // A short screen file ends the start as it does for the main program.
    ws.file("numerika.scr", "own screen\r\n");
    try {
        // The braces matter: NumPrint(console); would declare a new variable named console. The
        // failure is expected from the constructor, so run() is not called.
        NumPrint{console};
        // ADD_FAILURE records the failure but does not leave the test, so the check without a
        // settings file still runs.
        ADD_FAILURE() << "started on a one-line screen file";
    } catch (const FatalExit& e) {
        EXPECT_NE(std::string(e.what()).find("numerika.scr has 1 line;"), std::string::npos) << e.what();
    }

    std::filesystem::remove(ws.path("numerika.set"));
    EXPECT_THROW(NumPrint{console}, FatalExit);
}
