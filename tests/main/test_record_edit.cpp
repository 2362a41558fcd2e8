// The record editor on the scripted console: each field edited and written
// back at once, the language change that keeps the record in its file, and
// the comment edit's in-place and append rules.
#include <gtest/gtest.h>

#include "main/recorddisplay.h"
#include "search/KeySearch.h"
#include "records/IndexCursor.h"
#include "search/screenfixture.h"

namespace numerika {
namespace {

using test::makeword;

// Each test builds small data, index and comment files, queues keys and screen checks on the
// scripted console, then runs the record menu once and compares both the screen and the stored
// bytes with what the edit should leave. The keys are queued before the menu starts, so a check
// runs at its place between two keys, and the strings it fills are meaningful only after the menu
// returns. Records must be opened before editing, and comment lines written before opening a
// record that refers to them. Comment line numbers start at 1, and a count of 0 means no comment.
class RecordEditTest : public test::SearchScreenTest {
protected:
    // Index 1 over these Hebrew/Greek records, showing entry 1.
    void open(const std::vector<WordRecord>& records) {
        openindexed(records);
        display.showrecord();
    }
    // The record menu: Edit, the keys given, then eXit twice.
    void edit(std::function<void(ScriptedConsole&)> keys) {
        // E enters the edit menu. The first X leaves it and the second leaves the record menu, so
        // the keys passed in must end back in the edit menu or the script gets out of step.
        console.key('E');
        keys(console);
        console.key('X').key('X');
        EXPECT_EQ(display.recordmenu(), 0);
        EXPECT_TRUE(console.scriptdone());
    }
    // For a one-digit k the line is 70 + 4 + 1 = 75 characters, one short of the 76 a comment line
    // holds. It therefore fits without wrapping and is stored with one trailing blank.
    static std::string line75(char c, int k) { return std::string(70, c) + " end" + std::to_string(k); }

    RecordDisplay display{console, block};
};

TEST_F(RecordEditTest, WordToMLKIsReanalysedAtOnce) {
    open({makeword("ABA", "father", 1, 4, 0, 0, 0, "gen", 0, 0)});
    std::string prompt, after, message;
    edit([&](ScriptedConsole& c) {
        // The prompt is captured before Ctrl-Y because the field starts out filled with the old
        // word, and Ctrl-Y empties it so that MLK replaces ABA.
        c.key('W')
            .check([&](ScriptedConsole& s) { prompt = s.text(22, 3, 37); })
            .key(key::CtrlY)
            .type("MLK\r")
            .check([&](ScriptedConsole&) {
                after = inside(10);
                message = inside(22);
            });
    });
    EXPECT_EQ(prompt, "New word field (max 30 chars.): ABA");
    // M 40 + L 30 + K 20 = 90. With the last K counted as a final letter, 500, the sum is 40 + 30
    // + 500 = 570.
    EXPECT_EQ(after, " Normal: 90     With final values: 570");
    EXPECT_EQ(message, " Record modified. Values recalculated.");
    const WordRecord r = storedrecord(1, 1);
    EXPECT_EQ(r.wordtext(), "MLK");
    EXPECT_EQ(r.value1, 90);
    EXPECT_EQ(r.value2, 570);
    EXPECT_EQ(r.meaningtext(), "FATHER");  // nothing else changed
    EXPECT_EQ(r.locationtext(), "GEN");
    // The record held by the cursor must equal the one on disk, or later steps on the same record
    // would work from old data.
    EXPECT_EQ(block.cursor.record, r);
}

TEST_F(RecordEditTest, AWordTypedInNativeLettersShowsItsValuesAfterEnter) {
    open({makeword("ABA", "god", 1, 4, 0, 0, 0, "gen", 0, 0), makeword("LOGOS", "", 3, 373)});
    std::string typing, units, after;
    edit([&](ScriptedConsole& c) {
        c.key('W')
            .key(key::CtrlY)
            .typeutf8("\xd7\x90\xd7\x9c\xd7\x94\xd7\x99\xd7\x9d")  // alef lamed he yod final mem
            .check([&](ScriptedConsole& s) {
                typing = s.text(22, 35, 40) + "|" + inside(10);
                units = inside(23);
            })
            .key(key::Enter)
            .check([&](ScriptedConsole&) { after = inside(10) + "|" + inside(23); });
    });
    // While row 6 still shows the stored word, rows 10-11 show its values.
    EXPECT_EQ(typing, "ALHIM | Normal: 4     With final values: 0");
    // The closing mem is listed as 40, its normal value: 1 + 30 + 5 + 10 + 40 = 86. Its final
    // value of 600 counts only in the second total, 86 - 40 + 600 = 646.
    EXPECT_EQ(units, " A 1  L 30  H 5  I 10  M 40");
    EXPECT_EQ(after, " Normal: 86     With final values: 646|");
    const WordRecord r = storedrecord(1, 1);
    EXPECT_EQ(r.wordtext(), "ALHIM");
    EXPECT_EQ(r.value2, 646);
}

TEST_F(RecordEditTest, MeaningAndLocationAreStoredInCapitals) {
    open({makeword("ABA", "father", 1, 4)});
    std::string meaningprompt, locationprompt, shown;
    edit([&](ScriptedConsole& c) {
        c.key('M')
            .check([&](ScriptedConsole& s) { meaningprompt = s.text(22, 3, 37); })
            .key(key::CtrlY)
            .type("light of lights\r")
            .key('O')
            .check([&](ScriptedConsole& s) { locationprompt = s.text(22, 3, 43); })
            .type("gen 1\r")
            .check([&](ScriptedConsole&) { shown = inside(8) + "|" + inside(13) + "|" + inside(22); });
    });
    EXPECT_EQ(meaningprompt, "New meaning (max 30 chars.): FATHER");
    // The prompt takes 33 columns and the empty field 8, which together fill columns 3 to 43.
    EXPECT_EQ(locationprompt, "New location entry (max 8 chars.)        ");
    EXPECT_EQ(shown, " Meaning: LIGHT OF LIGHTS| Location: GEN 1| Record modified.");
    const WordRecord r = storedrecord(1, 1);
    EXPECT_EQ(r.meaningtext(), "LIGHT OF LIGHTS");
    // The raw bytes are compared, blanks included, because the location is a fixed field of 8:
    // five characters typed and three of padding.
    EXPECT_EQ(std::string(r.location.data(), 8), "GEN 1   ");
    EXPECT_EQ(r.wordtext(), "ABA");
    EXPECT_EQ(r.value1, 4);
}

TEST_F(RecordEditTest, HebrewChangedToEnochianStaysInItsFile) {
    open({makeword("MLK", "king", 1, 90, 570), makeword("Z", "", 3, 2)});
    const auto before = readbytes("numcalls.dat");
    std::string values;
    edit([&](ScriptedConsole& c) {
        c.key('L').key('E').check([&](ScriptedConsole&) { values = inside(10) + "|" + inside(11); });
    });
    // MLK counted as Enochian: M 8 + L 20 + K 2, octal 8 + 32 + 2, Greek
    // and Hebrew equivalents 40 + 30 + 20 each.
    const WordRecord r = storedrecord(1, 1);
    // Language 2 is Enochian, yet the record is still read from data file 1.
    EXPECT_EQ(r.language, 2);
    EXPECT_EQ(r.value1, 30);
    EXPECT_EQ(r.value2, 42);
    EXPECT_EQ(r.value3, 90);
    EXPECT_EQ(r.value4, 90);
    EXPECT_EQ(values, " Aurum Solis: 30     Octal: 42| Greek Equiv.: 90        Hebrew Equiv.: 90");
    // Still two records: the changed one was overwritten where it stood, neither added again nor
    // taken out.
    EXPECT_EQ(readbytes("numerika.dat").size(), 2 * WordRecordSize);
    EXPECT_EQ(readbytes("numcalls.dat"), before);
    EXPECT_EQ(storedrecord(1, 2).wordtext(), "Z");
}

TEST_F(RecordEditTest, NoChangeInTheLanguageBarChangesNothing) {
    open({makeword("MLK", "king", 1, 90, 570)});
    const auto before = readbytes("numerika.dat");
    // The language bar is opened twice to cover both ways of declining, the N item and Escape.
    edit([](ScriptedConsole& c) { c.key('L').key('N').key('L').key(key::Escape); });
    EXPECT_EQ(readbytes("numerika.dat"), before);
}

// The new lines go to the end even when they are fewer, so that a fault
// while writing them can never leave the word with a mix of old and new.
TEST_F(RecordEditTest, ShrinkingThreeLinesToTwoAppendsThemAndKeepsTheOldOnes) {
    writecomments({"other", line75('a', 1), line75('b', 2), line75('c', 3), "after"});
    open({makeword("ABA", "", 1, 4, 0, 0, 0, "", 2, 3)});
    std::string prompts, done;
    edit([&](ScriptedConsole& c) {
        c.key('C')
            .check([&](ScriptedConsole&) { prompts = inside(22) + "|" + inside(23) + "|" + inside(15); })
            .key(key::CtrlY)  // the first line goes
            .key(key::Escape)
            .check([&](ScriptedConsole&) { done = inside(24); });
    });
    EXPECT_EQ(prompts, " Type in new comment (max 76 characters/line).| Press Escape end.| " + line75('a', 1));
    EXPECT_EQ(done, " Comment record modified.");
    // The text must not exceed 76 characters. The subtraction is unsigned, so a longer one would
    // wrap to a huge count and make append throw.
    auto pad = [](std::string s) { return s.append(76 - s.size(), ' '); };
    EXPECT_EQ(storedcomments(), (std::vector<std::string>{pad("other"), pad(line75('a', 1)), pad(line75('b', 2)),
                                                          pad(line75('c', 3)), pad("after"), pad(line75('b', 2)),
                                                          pad(line75('c', 3))}));
    const WordRecord r = storedrecord(1, 1);
    EXPECT_EQ(r.commentstart, 6);
    EXPECT_EQ(r.commentcount, 2);
}

TEST_F(RecordEditTest, GrowingTwoLinesToFourAppendsThem) {
    writecomments({line75('a', 1), line75('b', 2), "someone else's"});
    open({makeword("ABA", "", 1, 4, 0, 0, 0, "", 1, 2)});
    std::string typed;
    for (int i = 0; i < 20; ++i) typed += "xxxx ";
    // Two Downs move from the first line past the second to the empty third, so the typing adds to
    // the comment and leaves both old lines alone.
    edit([&](ScriptedConsole& c) { c.key('C').keys({key::Down, key::Down}).type(typed).key(key::Escape); });
    auto pad = [](std::string s) { return s.append(76 - s.size(), ' '); };
    std::string fifteen;
    // Fifteen groups end at column 74 once the last blank is dropped. A sixteenth would end at 79,
    // past the limit of 76, so it wraps and the other five groups form the fourth line.
    for (int i = 0; i < 15; ++i) fifteen += "xxxx ";
    fifteen.pop_back();
    const std::vector<std::string> expected = {pad(line75('a', 1)), pad(line75('b', 2)), pad("someone else's"),
                                               pad(line75('a', 1)), pad(line75('b', 2)), pad(fifteen),
                                               pad("xxxx xxxx xxxx xxxx xxxx")};
    EXPECT_EQ(storedcomments(), expected);
    const WordRecord r = storedrecord(1, 1);
    EXPECT_EQ(r.commentstart, 4);
    EXPECT_EQ(r.commentcount, 4);
}

TEST_F(RecordEditTest, ACommentOnARecordWithoutOneGoesToTheEnd) {
    writecomments({"old"});
    open({makeword("ABA", "", 1, 4)});
    edit([](ScriptedConsole& c) { c.key('C').type("new words").key(key::Escape); });
    const WordRecord r = storedrecord(1, 1);
    EXPECT_EQ(r.commentstart, 2);
    EXPECT_EQ(r.commentcount, 1);
    EXPECT_EQ(storedcomments().back().substr(0, 10), "new words ");
}

TEST_F(RecordEditTest, ClearingTheCommentSetsZeroAndShowsNoComments) {
    writecomments({"only line"});
    open({makeword("ABA", "", 1, 4, 0, 0, 0, "", 1, 1)});
    std::string shown;
    // The keys are queued directly instead of through edit(), because the script must stay in the
    // record menu after the first X to show the comment area with S.
    console.key('E').key('C').key(key::CtrlY).key(key::Escape).key('X');
    console.key('S').check([&](ScriptedConsole&) { shown = inside(15); }).key('X');
    EXPECT_EQ(display.recordmenu(), 0);
    EXPECT_EQ(shown, " No comments on file.");
    const WordRecord r = storedrecord(1, 1);
    // Start and count are both cleared, so the record no longer points at the line that is still
    // in the comment file.
    EXPECT_EQ(r.commentstart, 0);
    EXPECT_EQ(r.commentcount, 0);
    EXPECT_EQ(storedcomments().size(), 1u);  // the old line stays until the file is packed
}

}  // namespace
}  // namespace numerika
