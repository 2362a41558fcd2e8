// numsort on the scripted console over real files in a temporary directory:
// the progress screen message by message, the index bytes, the index check,
// invalid options, refusals and file errors.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/faults/FaultInjection.h"
#include "platform/ScriptedConsole.h"
#include "sort/NumSort.h"
#include "SortFixture.h"

namespace numerika::test {
namespace {

// Rows 5 to 9 from column 3 (where every message starts), trailing blanks
// removed, each time the program sends the screen to the display.
using Frame = std::array<std::string, 5>;

// A row from column 3 to 79 (inside the frame), trailing blanks removed.
std::string message(const ScriptedConsole& console, int row) {
    std::string t = console.text(row, 3, 79);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

class RecordingConsole : public ScriptedConsole {
public:
    void refresh() override {
        ScriptedConsole::refresh();
        frames.push_back(now());
    }
    Frame now() const {
        Frame f;
        for (int r = 5; r <= 9; ++r) f[static_cast<std::size_t>(r - 5)] = message(*this, r);
        return f;
    }
    std::vector<Frame> frames;
};

struct Ending {
    std::string program;  // started program, "" when none
    std::string fatal;    // fatal message, "" when none
};

Ending runnumsort(ScriptedConsole& console) {
    try {
        NumSort(console).run();
    } catch (const ProgramSwitch& s) {
        return {s.program, ""};
    } catch (const FatalExit& f) {
        return {"", f.what()};
    }
    ADD_FAILURE() << "numsort returned";
    return {};
}

class NumSortTest : public SortDirTest {
protected:
    void SetUp() override {
        SortDirTest::SetUp();
        writetext("numerika.set", "A:\r\nB:\r\nprog/\r\ndata/\r\n");
    }
    void option(const std::string& text) { writetext("data/sortopts.dat", text); }

    void writefixture() {
        writebytes("data/numerika.dat", datafile({
                                            {"adam", "", 26, 0},
                                            {"\x04" "ABA", "", -5, 0},  // marked for deletion
                                            {"Adam", "", 26, 600},
                                            {"ADAMAH", "", 0, -3},
                                            {"ADAM", "", 100, 0},
                                            {"ZZ", "", -32768, 7},
                                            {"ADAM", "", 26, 600},
                                        }));
        writebytes("data/numcalls.dat", datafile({
                                            {"ZIRDO", "AND", 10, -1, 5, 0},
                                            {"OL", "HE", 10, -1, -5, 0},
                                            {"\x04" "IAD", "GOD", -2, 0, 5, 100},
                                            {"MAD", "GOD", 3, -1, 0, -100},
                                            {"Mad", "GODS", 10, 200, 5, 0},
                                        },
                                        2));
    }
};

TEST_F(NumSortTest, OptionSevenRebuildsAllNineIndexesByteExact) {
    writefixture();
    writebytes("data/hword.idx", Bytes(20, 0xEE));  // an older, longer index
    option("7\r\n");
    RecordingConsole console;
    const Ending end = runnumsort(console);
    EXPECT_EQ(end.program, "prog/nummain");

    // Deleted mark first, capitals before small letters, a word before its
    // extension; equal keys by record number; negative values first.
    EXPECT_EQ(entries("data/hword.idx"), (std::vector<int>{2, 5, 7, 4, 3, 6, 1}));
    EXPECT_EQ(entries("data/hsng.idx"), (std::vector<int>{6, 2, 4, 1, 3, 7, 5}));
    EXPECT_EQ(entries("data/hfin.idx"), (std::vector<int>{4, 6, 3, 7}));
    EXPECT_EQ(entries("data/ewords.idx"), (std::vector<int>{3, 4, 5, 2, 1}));
    EXPECT_EQ(entries("data/emn.idx"), (std::vector<int>{1, 3, 4, 5, 2}));
    EXPECT_EQ(entries("data/eas.idx"), (std::vector<int>{3, 4, 1, 2, 5}));
    EXPECT_EQ(entries("data/eoctal.idx"), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(entries("data/egeo.idx"), (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_EQ(entries("data/ehse.idx"), (std::vector<int>{4, 1, 2, 5, 3}));
    EXPECT_EQ(readbytes("data/hword.idx"), (Bytes{2, 0, 5, 0, 7, 0, 4, 0, 3, 0, 6, 0, 1, 0}));
    EXPECT_FALSE(exists("data/hword.idx.tmp"));

    const std::vector<Frame> expected = {
        {"Size of string sort array: 18182 elements.", "", "", "", ""},
        {"Reading Hebrew/Greek words into sort array.", "", "", "", ""},
        {"Reading Hebrew/Greek words into sort array.", "Sorting on words....", "", "", ""},
        {"Reading Hebrew/Greek words into sort array.", "Sorting on words....",
         "Sort complete. Writing index file 'hword.idx'....", "", ""},
        {"Reading Hebrew normal values...", "", "", "", ""},
        {"Reading Hebrew normal values...", "Sorting....", "", "", ""},
        {"Reading Hebrew normal values...", "Sorting....", "Sort complete. Writing index file 'hsng.idx'...", "",
         ""},
        {"Reading Hebrew/Greek with final values.", "", "", "", ""},
        {"Reading Hebrew/Greek with final values.", " 4 Records with non-zero final values. Sorting....", "", "",
         ""},
        {"Reading Hebrew/Greek with final values.", " 4 Records with non-zero final values. Sorting....",
         "Sort complete. Writing index file 'hfin.idx'....", "", ""},
        {"Reading Enochian words into sort array.", "", "", "", ""},
        {"Reading Enochian words into sort array.", "Sorting....", "", "", ""},
        {"Reading Enochian words into sort array.", "Sorting....",
         "Sort complete. Writing index file 'ewords.idx'....", "", ""},
        {"Reading Enochian meanings into sort array...", "", "", "", ""},
        {"Reading Enochian meanings into sort array...", "Sorting....", "", "", ""},
        {"Reading Enochian meanings into sort array...", "Sorting....",
         "Sort completed. Writing index file 'emn.idx'....", "", ""},
        {"Sorting Enochian values.", "Reading Aurum Solis values.", "", "", ""},
        {"Sorting Enochian values.", "Reading Aurum Solis values.", "Sorting....", "", ""},
        {"Sorting Enochian values.", "Reading Aurum Solis values.", "Sorting....",
         "Sort complete. Writing index file 'eas.idx'....", ""},
        {"Sorting Enochian values.", "Reading Octal System values.", "", "", ""},
        {"Sorting Enochian values.", "Reading Octal System values.", "Sorting....", "", ""},
        {"Sorting Enochian values.", "Reading Octal System values.", "Sorting....",
         "Sort complete. Writing index file 'eoctal.idx'....", ""},
        {"Sorting Enochian values.", "Reading Greek Equivalent values.", "", "", ""},
        {"Sorting Enochian values.", "Reading Greek Equivalent values.", "Sorting....", "", ""},
        {"Sorting Enochian values.", "Reading Greek Equivalent values.", "Sorting....",
         "Sort complete. Writing index file 'egeo.idx'....", ""},
        {"Sorting Enochian values.", "Reading Hebrew Equivalent values.", "", "", ""},
        {"Sorting Enochian values.", "Reading Hebrew Equivalent values.", "Sorting....", "", ""},
        {"Sorting Enochian values.", "Reading Hebrew Equivalent values.", "Sorting....",
         "Sort complete. Writing index file 'ehse.idx'....", ""},
        {"Sorting Enochian values.", "Reading Hebrew Equivalent values.", "Sorting....",
         "Sort complete. Writing index file 'ehse.idx'....",
         "Elapsed time for all sorts performed:  0.07 minutes."},
    };
    ASSERT_EQ(console.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(console.frames[i], expected[i]) << "frame " << i;

    // The fixed screen: two double frames, the centred title in 11 on 1,
    // messages in 7 on 1 with the cursor behind the last one.
    EXPECT_EQ(console.cell(1, 1).ch, 0xC9);
    EXPECT_EQ(console.cell(3, 80).ch, 0xBC);
    EXPECT_EQ(console.cell(4, 1).ch, 0xC9);
    EXPECT_EQ(console.cell(25, 80).ch, 0xBC);
    EXPECT_EQ(console.text(2, 32, 46), "Rebuild Indexes");
    EXPECT_EQ(console.attrat(2, 32), makeattr(11, 1));
    EXPECT_EQ(console.attrat(9, 3), makeattr(7, 1));
    EXPECT_EQ(console.attrat(12, 40), makeattr(7, 1));
    EXPECT_EQ(console.cursorrow(), 9);
    EXPECT_EQ(console.cursorcol(), 3 + static_cast<int>(expected.back()[4].size()));
}

// Option 4 on a data file whose value2 are all 0 and that ends in a
// partial record longer than half a record (it counts and is indexed).
TEST_F(NumSortTest, NoNonZeroFinalValueGivesAnEmptyFinalIndex) {
    Bytes data = datafile({{"SHIN", "", 300, 0}, {"ALEPH", "", 1, 0}, {"BETH", "", 2, 0}});
    data.resize(84 * 2 + 50);
    writebytes("data/numerika.dat", data);
    writebytes("data/hfin.idx", Bytes(8, 1));
    option("4\r\n");
    RecordingConsole console;
    EXPECT_EQ(runnumsort(console).program, "prog/nummain");
    EXPECT_EQ(entries("data/hword.idx"), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(entries("data/hsng.idx"), (std::vector<int>{3, 2, 1}));  // the cut record's values read 0
    EXPECT_TRUE(exists("data/hfin.idx"));
    EXPECT_EQ(readbytes("data/hfin.idx").size(), 0u);
    EXPECT_EQ(console.now()[1], " 0 Records with non-zero final values. Sorting....");
    EXPECT_FALSE(exists("data/ewords.idx"));  // option 4 leaves the Enochian group alone
}

TEST_F(NumSortTest, EmptyOrMissingDataFileGivesEmptyIndexes) {
    writebytes("data/numcalls.dat", {});
    for (const char* name : {"ewords.idx", "emn.idx", "eas.idx", "eoctal.idx", "egeo.idx", "ehse.idx"})
        writebytes(std::string("data/") + name, Bytes(40, 7));
    option("7\r\n");  // numerika.dat does not exist at all
    ScriptedConsole console;
    EXPECT_EQ(runnumsort(console).program, "prog/nummain");
    for (const char* name : {"hword.idx", "hsng.idx", "hfin.idx", "ewords.idx", "emn.idx", "eas.idx",
                             "eoctal.idx", "egeo.idx", "ehse.idx"}) {
        EXPECT_TRUE(exists(std::string("data/") + name)) << name;
        EXPECT_EQ(readbytes(std::string("data/") + name).size(), 0u) << name;
    }
    EXPECT_TRUE(exists("data/numerika.dat"));
    EXPECT_EQ(readbytes("data/numerika.dat").size(), 0u);
}

TEST_F(NumSortTest, OptionSixRebuildsOnlyTheGroupWhoseWordIndexIsOutOfStep) {
    writefixture();
    const Bytes stale = {9, 9, 9, 9};
    // Hebrew/Greek: word index in step (its other indexes are junk and stay
    // so); Enochian: word index one entry short.
    writebytes("data/hword.idx", Bytes(14, 0));
    writebytes("data/hsng.idx", stale);
    writebytes("data/ewords.idx", Bytes(8, 0));
    writebytes("data/eas.idx", stale);
    option("6\r\n");
    RecordingConsole console;
    ClockReading late{2026, 12, 22, 23, 59, 58, 86398.0};  // the run crosses midnight
    console.setclock(late);
    EXPECT_EQ(runnumsort(console).program, "prog/nummain");
    EXPECT_EQ(readbytes("data/hword.idx"), Bytes(14, 0));
    EXPECT_EQ(readbytes("data/hsng.idx"), stale);
    EXPECT_FALSE(exists("data/hfin.idx"));
    EXPECT_EQ(entries("data/ewords.idx"), (std::vector<int>{3, 4, 5, 2, 1}));
    EXPECT_EQ(entries("data/eas.idx"), (std::vector<int>{3, 4, 1, 2, 5}));
    EXPECT_EQ(entries("data/ehse.idx"), (std::vector<int>{4, 1, 2, 5, 3}));
    EXPECT_EQ(console.now()[4], "Elapsed time for all sorts performed:  0.07 minutes.");
}

TEST_F(NumSortTest, OptionSixWithBothWordIndexesInStepRebuildsNothing) {
    writefixture();
    writebytes("data/hword.idx", Bytes(14, 0));
    writebytes("data/ewords.idx", Bytes(10, 0));
    option("6\r\n");
    RecordingConsole console;
    EXPECT_EQ(runnumsort(console).program, "prog/nummain");
    EXPECT_EQ(readbytes("data/hword.idx"), Bytes(14, 0));
    EXPECT_EQ(readbytes("data/ewords.idx"), Bytes(10, 0));
    EXPECT_FALSE(exists("data/hsng.idx"));
    EXPECT_FALSE(exists("data/eas.idx"));
    EXPECT_EQ(console.now(), (Frame{"", "", "", "", "Elapsed time for all sorts performed:  0.07 minutes."}));
}

TEST_F(NumSortTest, InvalidOptionsReturnThroughTheTitleProgram) {
    writefixture();
    for (const char* text : {"9\r\n", "\r\n", "", "3\r\n", "abc\r\n", ",7\r\n"}) {
        option(text);
        ScriptedConsole console;
        EXPECT_EQ(runnumsort(console).program, "prog/numerika") << '"' << text << '"';
        EXPECT_EQ(message(console, 5), "Invalid sort indicator. Returning to main program.") << text;
        EXPECT_TRUE(console.pauses().empty());
        EXPECT_FALSE(exists("data/hword.idx"));
        EXPECT_FALSE(exists("data/ewords.idx"));
    }
}

TEST_F(NumSortTest, OptionWithTrailingBlanksOrAFractionIsRead) {
    writefixture();
    option("5   \r\n");
    ScriptedConsole five;
    EXPECT_EQ(runnumsort(five).program, "prog/nummain");
    EXPECT_TRUE(exists("data/ewords.idx"));
    EXPECT_FALSE(exists("data/hword.idx"));

    option("4.5\r\n");  // in range but not whole: nothing is rebuilt
    std::filesystem::remove(dir_ / "data/ewords.idx");
    ScriptedConsole half;
    EXPECT_EQ(runnumsort(half).program, "prog/nummain");
    EXPECT_FALSE(exists("data/ewords.idx"));
    EXPECT_FALSE(exists("data/hword.idx"));
    EXPECT_EQ(message(half, 9), "Elapsed time for all sorts performed:  0.07 minutes.");
}

// 32767 records, the most a data file holds (and more than 32700 or 32760,
// limits an array sized too tightly would hit), are indexed; one record more
// is refused before any index of the group is touched, and the other group
// is still rebuilt.
TEST_F(NumSortTest, FullDataFileIsIndexedAndAnOversizedOneRefused) {
    writebytes("data/numerika.dat", uniformdatafile(32767));
    writebytes("data/numcalls.dat", uniformdatafile(32768));
    const Bytes old = {1, 0};
    writebytes("data/ewords.idx", old);
    writebytes("data/ehse.idx", old);
    option("7\r\n");
    RecordingConsole console;
    console.setarraymemory(ArrayMemoryBound);
    EXPECT_EQ(runnumsort(console).program, "prog/nummain");
    const std::vector<int> hsng = entries("data/hsng.idx");
    ASSERT_EQ(hsng.size(), 32767u);
    EXPECT_EQ(hsng.front(), 1);
    EXPECT_EQ(hsng.back(), 32767);
    EXPECT_EQ(entries("data/hword.idx").size(), 32767u);
    EXPECT_EQ(readbytes("data/ewords.idx"), old);
    EXPECT_EQ(readbytes("data/ehse.idx"), old);
    EXPECT_FALSE(exists("data/eas.idx"));
    EXPECT_EQ(message(console, 22), "numcalls.dat holds 32768 records, more than an index can number (32767).");
    EXPECT_EQ(message(console, 23), "Its indexes are left as they were.");
}

TEST_F(NumSortTest, DataFileBeyondTheArrayCapacityIsRefused) {
    writefixture();
    option("4\r\n");
    RecordingConsole console;
    console.setarraymemory(33 * 6);  // room for six text entries; the file has seven records
    EXPECT_EQ(runnumsort(console).program, "prog/nummain");
    EXPECT_FALSE(exists("data/hword.idx"));
    ASSERT_FALSE(console.frames.empty());
    EXPECT_EQ(console.frames[0][0], "Size of string sort array: 6 elements.");
    EXPECT_EQ(message(console, 22), "numerika.dat holds 7 records; the sort arrays have room for 6 only.");
}

TEST_F(NumSortTest, FileErrorsStopWithoutStartingAnything) {
    {
        ScriptedConsole console;  // no sortopts.dat
        const Ending end = runnumsort(console);
        EXPECT_EQ(end.program, "");
        EXPECT_NE(end.fatal.find("sortopts.dat"), std::string::npos) << end.fatal;
    }
    writefixture();
    option("4\r\n");
    const Bytes oldword = {1, 0, 2, 0, 3, 0};  // from before three more words were added
    writebytes("data/hword.idx", oldword);
    writebytes("data/hsng.idx", Bytes{5, 0});
    {
        // The second index write fails: numsort stops, no program starts,
        // hsng.idx keeps its old bytes and nothing after it is written. The
        // word index is put in place only after all others of its group,
        // so it is still the old one and out of step with its data file.
        FailNthWrite fail(2, true);
        ScriptedConsole console;
        const Ending end = runnumsort(console);
        EXPECT_EQ(end.program, "");
        EXPECT_NE(end.fatal.find("hsng.idx"), std::string::npos) << end.fatal;
    }
    EXPECT_EQ(readbytes("data/hword.idx"), oldword);
    EXPECT_EQ(readbytes("data/hsng.idx"), (Bytes{5, 0}));
    EXPECT_FALSE(exists("data/hsng.idx.tmp"));
    EXPECT_FALSE(exists("data/hfin.idx"));
    {
        // So the next index check rebuilds the whole group.
        option("6\r\n");
        ScriptedConsole console;
        EXPECT_EQ(runnumsort(console).program, "prog/nummain");
    }
    EXPECT_EQ(entries("data/hword.idx"), (std::vector<int>{2, 5, 7, 4, 3, 6, 1}));
    EXPECT_EQ(entries("data/hsng.idx"), (std::vector<int>{6, 2, 4, 1, 3, 7, 5}));
    EXPECT_EQ(entries("data/hfin.idx"), (std::vector<int>{4, 6, 3, 7}));
    EXPECT_FALSE(exists("data/hword.idx.new"));
    std::filesystem::remove(dir_ / "numerika.set");
    {
        ScriptedConsole console;
        const Ending end = runnumsort(console);
        EXPECT_EQ(end.program, "");
        EXPECT_NE(end.fatal.find("numerika.set"), std::string::npos) << end.fatal;
    }
}

}  // namespace
}  // namespace numerika::test
