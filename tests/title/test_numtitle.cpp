// The title program on the scripted console: the shuffled background, the
// two boxes and their pauses, the hand-over to the main program, a missing
// or short screen file, and a new data base set up where none was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/TempDir.h"
#include "platform/ScriptedConsole.h"
#include "toolkit/random.h"
#include "title/NumTitle.h"

namespace numerika {
namespace {

namespace fs = std::filesystem;

// Runs the title program against a scripted console in a temporary tree, with the program's files
// in prog and the user's data in work. A test writes the files it needs, queues keys and checks on
// the console, and calls run(), which turns the three ways the program can end into plain values.
// The screen, the recorded pauses and the files left behind are then compared with what is
// expected. Relative file names in the tests mean the current directory, so the order of directory
// changes matters.
class TitleTest : public ::testing::Test {
protected:
    // The directories have to exist before here_ is filled, which is why here_ is an optional and
    // not a plain member.
    void SetUp() override {
        fs::create_directories(dir_ / "prog");
        fs::create_directories(dir_ / "work");
        here_.emplace(dir_ / "work");
    }
    void TearDown() override { here_.reset(); }

    // Binary mode keeps the "\r\n" pairs as written. The stream closes when the function returns,
    // so the program finds the whole file.
    void write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string read(const fs::path& path) { return test::readtext(path.string()); }
    // 25 lines of 85 characters: line r is a letter and code 127 + r over
    // its first 80 characters, and "<81+>" beyond them.
    static std::string line(int r) {
        std::string l(80, static_cast<char>('A' + r - 1));
        // Codes 128 to 152 mark column 1, which neither box covers, so that one cell tells which
        // source line stands in a row.
        l[0] = static_cast<char>(127 + r);
        return l;
    }
    std::string screenfile(int lines = 25) {
        std::string s;
        // The five characters of "<81+>" lie past column 80, so a program that fails to cut the
        // line would carry them onto the screen.
        for (int r = 1; r <= lines; ++r) s += line(r) + "<81+>\r\n";
        return s;
    }
    // The third line, "prog/", is what makes the expected start "prog/nummain". Tests that leave
    // the program to write its own settings get an empty third line and expect plain "nummain".
    void settings() { write("numerika.set", "A:\r\nB:\r\nprog/\r\n\r\n"); }
    // Built anew for each run, so a test may change named_ or defaultdatabase_ between two runs.
    // The text in here is fixed, which keeps the question on the screen and the written settings
    // independent of the temporary path; programdir is a real path because files are copied from
    // it.
    TitlePlaces places() const {
        TitlePlaces p;
        p.programdir = (dir_ / "prog").string() + "/";
        p.here = "/work/";
        p.named = named_;
        p.defaultdatabase = defaultdatabase_;
        return p;
    }

    // Runs the program; returns the started program, or "" after a fatal
    // error (whose message goes to fatal) or when it returned (returned is
    // then set; otherwise that is a failure).
    std::string run(ScriptedConsole& console, std::string* fatal = nullptr, bool* returned = nullptr) {
        try {
            // The hand-over to the next program arrives as an exception, so a normal return means
            // that nothing was started.
            NumTitle(console, places()).run();
        } catch (const ProgramSwitch& s) {
            return s.program;
        } catch (const FatalExit& f) {
            // Set on a fatal error and otherwise left alone, so a string used for two runs keeps
            // the older message if the second one does not fail.
            if (fatal) *fatal = f.what();
            return "";
        }
        // The flag is set to true and never cleared; the caller has to start it at false.
        if (returned)
            *returned = true;
        else
            ADD_FAILURE() << "the title program returned";
        return "";
    }
    std::vector<std::string> names(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to give a repeatable
        // result.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The order of these members counts: dir_ is initialised from temp_, and here_ is destroyed
    // before the directory it refers to.
    test::TempDir temp_{"title"};
    const fs::path dir_ = temp_.path();
    std::optional<test::CurrentDir> here_;
    bool named_ = false;
    std::string defaultdatabase_;
};

// The rows the boxes leave alone: outside rows 5..22, or left of column 10.
bool uncovered(int row, int col) { return row < 5 || row > 22 || col < 10; }

TEST_F(TitleTest, ShowsEveryLineOnceInShuffledOrderThenStartsTheMainProgram) {
    settings();
    write("numerika.scr", screenfile());
    ScriptedConsole console;
    // The last field agrees with the time of day: 10 * 3600 + 30 * 60 + 15 = 37815, plus a quarter
    // second.
    const ClockReading clock{2026, 12, 22, 10, 30, 15, 37815.25};
    console.setclock(clock);
    EXPECT_EQ(run(console), "prog/nummain");

    // The order is that of 25 exchanges of RANDINT(1, 25) pairs from the
    // clock seed.
    RandomState state;
    std::string seed = clockseed(clock);
    // A second generator started from the same seed repeats the program's draws, so the expected
    // order follows from the clock alone.
    RANDSEED(console, state, seed);
    std::vector<int> order(25);
    for (int r = 1; r <= 25; ++r) order[static_cast<std::size_t>(r - 1)] = r;
    for (int k = 0; k < 25; ++k) {
        // Two draws belong to each exchange, 50 in total. A draw more or less anywhere would shift
        // the later pairs. When i equals j the exchange changes nothing, but its draws still
        // count.
        const int i = RANDINT(state, 1, 25), j = RANDINT(state, 1, 25);
        std::swap(order[static_cast<std::size_t>(i - 1)], order[static_cast<std::size_t>(j - 1)]);
    }
    std::vector<int> shown;
    for (int r = 1; r <= 25; ++r) {
        const int source = order[static_cast<std::size_t>(r - 1)];
        shown.push_back(source);
        for (int c = 1; c <= 80; ++c)
            if (uncovered(r, c)) {
                // The cast to an unsigned byte is needed for column 1: codes from 128 up may be
                // negative as a plain char and would then never equal the cell. ASSERT ends the
                // test at the first wrong cell instead of reporting up to 2000 of them.
                ASSERT_EQ(console.cell(r, c).ch, static_cast<std::uint8_t>(line(source)[static_cast<std::size_t>(c - 1)]))
                    << "row " << r << " column " << c;
                ASSERT_EQ(console.attrat(r, c), makeattr(2, 1)) << "row " << r << " column " << c;
            }
    }
    std::vector<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(sorted[static_cast<std::size_t>(r - 1)], r);
    EXPECT_NE(shown, std::vector<int>(sorted)) << "the lines were not shuffled";
    // No key was queued, so both pauses, one for each box, ran their full two seconds.
    EXPECT_EQ(console.pauses(), (std::vector<double>{2, 2}));
}

TEST_F(TitleTest, AnotherStartShowsAnotherOrder) {
    settings();
    write("numerika.scr", screenfile());
    auto firstcolumn = [&](double seconds) {
        ScriptedConsole console;
        // Hour, minute and second stay at 10:00:00 and the seconds since midnight alone differ, so
        // this value has to reach the seed.
        console.setclock(ClockReading{2026, 12, 22, 10, 0, 0, seconds});
        run(console);
        std::string column;
        // Column 1 is enough to compare two orders, since its code is different for each source
        // line.
        for (int r = 1; r <= 25; ++r) column.push_back(static_cast<char>(console.cell(r, 1).ch));
        return column;
    };
    EXPECT_NE(firstcolumn(36000.0), firstcolumn(36001.0));
}

TEST_F(TitleTest, TitleAndCreditBoxesStandAtTheirPlaces) {
    settings();
    write("numerika.scr", screenfile());
    ScriptedConsole console;
    run(console);
    // Title box: rows 5..16, columns 10..59, text from column 12.
    EXPECT_EQ(console.cell(5, 10).ch, 0xC9);
    EXPECT_EQ(console.cell(5, 59).ch, 0xBB);
    EXPECT_EQ(console.cell(16, 10).ch, 0xC8);
    // Columns 12 to 57 are 46 cells, and the expected text fills them: 14 blanks, 15 characters of
    // title and 17 blanks. Comparing the full width also shows that no background is left inside
    // the box.
    EXPECT_EQ(console.text(7, 12, 57), std::string(14, ' ') + "N U M E R I K A" + std::string(17, ' '));
    EXPECT_EQ(console.text(9, 12, 57), std::string(11, ' ') + "Analysis and Data Base" + std::string(13, ' '));
    EXPECT_NE(console.text(12, 12, 57).find("Version 2"), std::string::npos);
    EXPECT_NE(console.text(13, 12, 57).find("Numerika project"), std::string::npos);
    EXPECT_EQ(console.attrat(7, 30), makeattr(7, 1));
    EXPECT_EQ(console.attrat(5, 10), makeattr(7, 1));
    // Column 60 is the first one right of the box, whose edge is column 59.
    EXPECT_EQ(console.attrat(8, 60), makeattr(8, 0));  // the title box's shadow
    // Credits box: rows 14..21, columns 45..78, over the title box's corner.
    EXPECT_EQ(console.cell(14, 45).ch, 0xC9);
    EXPECT_EQ(console.cell(21, 78).ch, 0xBC);
    // Row 16, column 59 lies inside the credits box, so this holds only if that box is drawn after
    // the title box.
    EXPECT_NE(console.cell(16, 59).ch, 0xBC);  // the title box's corner lies under it
    EXPECT_NE(console.text(16, 47, 76).find("ncurses"), std::string::npos);
    EXPECT_NE(console.text(18, 47, 76).find("C++"), std::string::npos);
    EXPECT_NE(console.text(19, 47, 76).find("GoogleTest"), std::string::npos);
    // The box ends at row 21 and column 78, so its shadow reaches one row down and two columns to
    // the right. This is why uncovered() leaves out row 22 as well.
    EXPECT_EQ(console.attrat(22, 80), makeattr(8, 0));  // the credits box's shadow
}

TEST_F(TitleTest, AKeyCutsOnePauseShortAndIsTaken) {
    settings();
    write("numerika.scr", screenfile());
    ScriptedConsole console;
    // Queued before the start, the key is already waiting when the first pause begins. That pause
    // ends at once and takes the key, so the second finds none and runs for 2 seconds.
    console.key('x');
    const double start = console.clock().secondsSinceMidnight;
    EXPECT_EQ(run(console), "prog/nummain");
    EXPECT_TRUE(console.scriptdone());
    EXPECT_DOUBLE_EQ(console.clock().secondsSinceMidnight - start, 2.0);  // only the second pause ran
}

TEST_F(TitleTest, MissingOrShortScreenFileStopsWithAMessage) {
    settings();
    std::string fatal;
    ScriptedConsole missing;
    // An empty result can stand only for a fatal error here: with no returned flag passed, a
    // normal return is itself counted as a failure.
    EXPECT_EQ(run(missing, &fatal), "");
    EXPECT_NE(fatal.find("numerika.scr"), std::string::npos) << fatal;

    // One line short of the 25 needed; the message has to give the number found.
    write("numerika.scr", screenfile(24));
    ScriptedConsole shortfile;
    EXPECT_EQ(run(shortfile, &fatal), "");
    EXPECT_NE(fatal.find("24"), std::string::npos) << fatal;
}

TEST_F(TitleTest, NoSettingsSetsUpANewEmptyDataBaseWhenTheUserSaysYes) {
    write(dir_ / "prog/numerika.scr", screenfile());
    ScriptedConsole console;
    console.key('x');  // not an answer: a beep, and the question stays
    // The check sits between the two keys, so it sees the screen after 'x' was refused and before
    // 'y' is taken.
    console.check([&](ScriptedConsole& c) {
        EXPECT_EQ(c.row(10).substr(2), "No Numerika data base in /work/.");
        EXPECT_NE(c.row(12).find("Create a new one here? (Y/N)"), std::string::npos) << c.row(12);
    });
    console.key('y');
    // The programs find each other beside the running one: no ProgramPath.
    EXPECT_EQ(run(console), "nummain");

    // The four lines are the program directory, the data directory as given in here, and two empty
    // ones.
    EXPECT_EQ(read("numerika.set"), (dir_ / "prog").string() + "/\r\n/work/\r\n\r\n\r\n");
    // The work directory had no screen file, so this one was copied from the program directory.
    EXPECT_EQ(read("numerika.scr"), screenfile());
    for (const char* name : {"numerika.dat", "numcalls.dat", "comment.dat", "hword.idx", "hsng.idx", "hfin.idx",
                             "ewords.idx", "emn.idx", "eas.idx", "eoctal.idx", "egeo.idx", "ehse.idx"}) {
        EXPECT_TRUE(fs::exists(name)) << name;
        EXPECT_EQ(fs::file_size(name), 0u) << name;
    }
    EXPECT_NE(console.row(24).find("new, empty data base"), std::string::npos) << console.row(24);
}

TEST_F(TitleTest, NoSettingsBesideOldDataKeepsEveryFile) {
    write(dir_ / "prog/numerika.scr", screenfile());
    // Two records of 84 bytes, 168 in all: enough for the program to treat the directory as
    // holding data.
    const std::string data(84 * 2, 'w');
    write("numerika.dat", data);
    // The extra line makes this file differ from the one in prog, so an overwrite would show. It
    // also makes 26 lines, and the start still succeeds.
    write("numerika.scr", screenfile(25) + "own picture\r\n");
    ScriptedConsole console;
    console.key('Y');
    EXPECT_NE(run(console), "");
    EXPECT_EQ(read("numerika.dat"), data);
    EXPECT_EQ(read("numerika.scr"), screenfile(25) + "own picture\r\n");
    EXPECT_FALSE(fs::exists("hword.idx"));  // left for a rebuild, not made empty beside 2 records
    EXPECT_TRUE(fs::exists("ewords.idx"));
    EXPECT_TRUE(fs::exists("numerika.set"));
    EXPECT_NE(console.row(24).find("rebuild"), std::string::npos) << console.row(24);
}

TEST_F(TitleTest, DecliningMakesNothingAndANamedDirectoryIsNotSwappedForTheDefault) {
    write(dir_ / "prog/numerika.scr", screenfile());
    defaultdatabase_ = (dir_ / "default").string() + "/";
    // With a directory named, one 'n' ends the program. An offer of the default after it would be
    // a second question, for which no key is queued.
    named_ = true;
    ScriptedConsole console;
    console.key('n');
    bool returned = false;
    EXPECT_EQ(run(console, nullptr, &returned), "");
    EXPECT_TRUE(returned);
    EXPECT_TRUE(console.scriptdone());
    // Declining must leave no trace, not even a settings file or a copied picture.
    EXPECT_TRUE(names(".").empty());
    EXPECT_FALSE(fs::exists(dir_ / "default"));
}

TEST_F(TitleTest, DecliningHereOffersTheDefaultDataBaseMadeAsTheSampleWorkspace) {
    write(dir_ / "prog/numerika.scr", screenfile());
    // The default data base is filled from this word list, so its data and index files are
    // expected to have content, unlike the empty ones made on request in the work directory.
    fs::copy_file(fs::path(NUMERIKA_SOURCE_DIR) / "data/words.txt", dir_ / "prog/words.txt");
    defaultdatabase_ = (dir_ / "share/numerika").string() + "/";
    ScriptedConsole console;
    console.key('N');
    console.check([&](ScriptedConsole& c) {
        const std::string next = c.row(11);  // a long path goes on on row 11
        // Each row begins with two cells that are not part of the text. The size test is needed
        // because substr(2) throws on a string shorter than two characters.
        const std::string text = c.row(10).substr(2) + (next.size() > 2 ? next.substr(2) : "");
        EXPECT_NE(text.find("Use the default data base " + defaultdatabase_), std::string::npos) << text;
    });
    console.key('Y');
    EXPECT_EQ(run(console), "nummain");
    EXPECT_TRUE(names(dir_ / "work").empty());  // nothing made where the user declined
    // The program has moved to the new data base, so the two relative names below are looked up
    // there.
    EXPECT_EQ(fs::current_path(), dir_ / "share/numerika");
    EXPECT_GT(fs::file_size("numerika.dat"), 0u);
    EXPECT_GT(fs::file_size("hword.idx"), 0u);

    // Declining both leaves the program with nothing made.
    fs::current_path(dir_ / "work");
    defaultdatabase_ = (dir_ / "other").string() + "/";
    ScriptedConsole twice;
    // One 'n' for the question about this directory and one for the default.
    twice.key('n');
    twice.key('n');
    bool returned = false;
    run(twice, nullptr, &returned);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(fs::exists(dir_ / "other"));
}

}  // namespace
}  // namespace numerika
