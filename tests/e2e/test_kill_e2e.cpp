// Real kills in a terminal (tmux, 80 x 25), backing the simulated faults:
// on a large generated data base nummain is killed with SIGKILL in the
// middle of each pack and numsort in the middle of its rebuild, at points
// chosen by watching the files they write; then nummain is started again
// and every word, its comment lines and every index are checked.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/E2e.h"

using namespace numerika::e2e;

namespace {

constexpr int HebrewGreekWords = 32767;  // a full data file: the pack takes a while
constexpr int EnochianWords = 16000;
constexpr std::size_t RecordBytes = 84;
constexpr std::size_t LineBytes = 76;

const char* const Indexes[] = {"hword.idx", "hsng.idx",   "hfin.idx", "ewords.idx", "emn.idx",
                               "eas.idx",   "eoctal.idx", "egeo.idx", "ehse.idx"};

void put16(std::string& out, int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
int get16(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                                                (static_cast<unsigned char>(b[at + 1]) << 8)));
}
std::int32_t get32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}
std::string padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

// A word as the user stored it: its 30-character field (a deletion mark
// included) and the text of the comment lines its pointers reach.
struct Word {
    std::string field;
    std::vector<std::string> lines;
    bool operator==(const Word&) const = default;
};
using Words = std::vector<Word>;

// The words of a data file with their lines, read as the programs read
// them: 84-byte records, comment lines by commentstart and commentcount.
Words readwords(const fs::path& datafile, const std::string& comments) {
    const std::string bytes = readfile(datafile);
    Words out;
    for (std::size_t at = 0; at + RecordBytes <= bytes.size(); at += RecordBytes) {
        Word w{bytes.substr(at, 30), {}};
        const std::int32_t start = get32(bytes, at + 78);
        const int count = get16(bytes, at + 82);
        for (int j = 0; j < count; ++j) {
            const std::size_t line = (static_cast<std::size_t>(start) + static_cast<std::size_t>(j) - 1) * LineBytes;
            w.lines.push_back(start < 1 || line + LineBytes > comments.size() ? "<missing>"
                                                                              : comments.substr(line, LineBytes));
        }
        out.push_back(std::move(w));
    }
    return out;
}

Words withoutmarked(const Words& words) {
    Words out;
    for (const Word& w : words)
        if (w.field[0] != '\x04') out.push_back(w);
    return out;
}

// The generated data base: both data files, the comment file with an
// orphan line after every fifth word, nine standard indexes (in record
// order, so that a rebuild changes every one) and a special index of each
// data file.
struct Generated {
    Words hebrewgreek, enochian;
    std::size_t livelines = 0;  // lines some word owns: what a comment pack keeps

    void write(const fs::path& dir) {
        std::string comments;
        auto datafile = [&](const char* name, int n, char letter, bool enochian, Words& words) {
            std::string records;
            for (int i = 1; i <= n; ++i) {
                std::string word = letter + std::to_string(100000 + i).substr(1);
                if (i % 7 == 3) word = "\x04" + word;  // marked for deletion
                const int count = i % 4;
                const std::int32_t start = count ? static_cast<std::int32_t>(comments.size() / LineBytes + 1) : 0;
                Word w{padded(word, 30), {}};
                for (int j = 1; j <= count; ++j) {
                    w.lines.push_back(padded("line " + std::to_string(j) + " of " + word.substr(word.size() - 6), LineBytes));
                    comments += w.lines.back();
                }
                livelines += static_cast<std::size_t>(count);
                if (i % 5 == 0) comments += padded("an orphan line after word " + std::to_string(i), LineBytes);
                records += w.field + padded("MEANING " + std::to_string(i), 30);
                put16(records, enochian ? 2 : (i % 2 ? 1 : 3));
                put16(records, (i * 37) % 1000);
                put16(records, (i * 91) % 2000);
                put16(records, enochian ? (i * 13) % 500 : 0);
                put16(records, enochian ? (i * 17) % 700 : 0);
                records += padded("L" + std::to_string(i % 100), 8);
                put32(records, start);
                put16(records, count);
                words.push_back(std::move(w));
            }
            writefile(dir / name, records);
        };
        datafile("numerika.dat", HebrewGreekWords, 'W', false, hebrewgreek);
        datafile("numcalls.dat", EnochianWords, 'E', true, enochian);
        writefile(dir / "comment.dat", comments);
        for (int k = 0; k < 9; ++k) {
            std::string entries;
            const int n = k < 3 ? HebrewGreekWords : EnochianWords;
            for (int i = 1; i <= n; ++i) put16(entries, i);
            writefile(dir / Indexes[k], entries);
        }
        std::string heb, eno;
        for (int e : {1, 2, 3, 256 + 2}) put16(heb, e);
        for (int e : {4, 512 + 1}) put16(eno, e);
        writefile(dir / "heb.spl", heb);
        writefile(dir / "eno.spl", eno);
    }
};

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        E2E_REQUIRE("nummain", "numsort", "numerika");
        linkprograms(root_ / "prog");
        freshworkspace(root_ / "pristine", (root_ / "prog").string());
        generated_.write(root_ / "pristine");
        for (const char* name : Indexes) oldindexes_[name] = readfile(root_ / "pristine" / name);
    }

    fs::path ws() const { return root_ / "ws"; }
    void fresh() {
        fs::remove_all(ws());
        fs::copy(root_ / "pristine", ws(), fs::copy_options::recursive);
    }

    // Starts a program of prog/ in a pane with its process id written to
    // a file; the pane says "status=N" when it ends.
    std::unique_ptr<TmuxSession> start(const std::string& program) {
        const std::string command = "sh -c " + TmuxSession::quote("echo $$ > " + (root_ / "pid").string() + "; exec " +
                                                                   TmuxSession::quote((root_ / "prog" / program).string()));
        fs::remove(root_ / "pid");
        return std::make_unique<TmuxSession>(reporting(command), ws().string());
    }
    pid_t pid() const {
        for (int tries = 0; tries < 500; ++tries) {
            std::istringstream in(readfile(root_ / "pid"));
            pid_t p = 0;
            if (in >> p && p > 0) return p;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    // Waits, watching the files closely, until trigger() holds, then kills
    // the program at once. False when the moment never came.
    static bool killwhen(pid_t p, const std::function<bool()>& trigger, int timeoutms = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutms);
        while (std::chrono::steady_clock::now() < end) {
            if (trigger()) return ::kill(p, SIGKILL) == 0;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return false;
    }
    bool sizeatleast(const char* name, std::size_t bytes) const {
        std::error_code ec;
        const auto size = fs::file_size(ws() / name, ec);
        return !ec && size >= bytes;
    }
    bool exists(const char* name) const { return fs::exists(ws() / name); }
    // The marker of the switch-over is there only for a moment: the kill
    // comes as soon as it is being written, or once the temporary is gone.
    std::function<bool()> renamed(const char* live) const {
        struct stat st{};
        ::stat((ws() / live).c_str(), &st);
        const ino_t old = st.st_ino;
        return [this, live, old] {
            struct stat now{};
            return ::stat((ws() / live).c_str(), &now) == 0 && now.st_ino != old;
        };
    }
    std::function<bool()> switchover(const char* temporary) const {
        auto seen = std::make_shared<bool>(false);
        return [this, temporary, seen] {
            if (exists("numpack.pnd.tmp") || exists("numpack.pnd")) return true;
            if (exists(temporary)) *seen = true;
            return *seen && !exists(temporary);
        };
    }

    // The next start: nummain finishes what a pack left and shows the main
    // menu with the counts; then it is left by the exit question. The
    // count line shown is given back.
    std::string nextstart() {
        auto pane = start("nummain");
        EXPECT_TRUE(pane->waitfor(" Main Menu ", 15000)) << pane->text();
        EXPECT_TRUE(pane->waitfor("records in Enochian file.")) << pane->text();
        std::string counts;
        for (const std::string& line : pane->lines())
            if (const auto at = line.find("records in Hebrew / Greek file."); at != std::string::npos) counts = line;
        EXPECT_TRUE(exitnummain(*pane)) << pane->text();
        EXPECT_FALSE(exists("numpack.pnd"));
        return counts;
    }
    std::string countline(std::size_t hebrewgreek) const {
        return " " + std::to_string(hebrewgreek) + " records in Hebrew / Greek file.";
    }

    // Runs a pack from the maintenance menu and kills nummain when trigger
    // holds. Says where the kill found the pack: "writing" (a temporary
    // and no marker), "marking" (the marker being written), "switching"
    // (the marker there), or "done".
    std::string killpack(const char* item, const std::function<std::function<bool()>()>& maketrigger) {
        fresh();
        const std::function<bool()> trigger = maketrigger();
        auto pane = start("nummain");
        const pid_t p = pid();
        EXPECT_GT(p, 0);
        EXPECT_TRUE(pane->waitfor(" Main Menu ", 15000)) << pane->text();
        pane->keys({"F"});
        EXPECT_TRUE(pane->waitfor("File Maintenance Menu")) << pane->text();
        pane->keys({item});
        EXPECT_TRUE(killwhen(p, trigger)) << "the moment to kill never came: " << pane->text();
        EXPECT_TRUE(pane->waitfor("status=137")) << pane->text();
        if (exists("numpack.pnd")) return "switching";
        if (exists("numpack.pnd.tmp")) return "marking";
        if (exists("numerika.new") || exists("numcalls.new") || exists("comment.new")) return "writing";
        return "done";
    }

    // The stored words after the next start; each data file as before the
    // pack, or as after it, and never a mix.
    void expectwords(const Words& hebrewgreek, const Words& enochian) {
        const std::string comments = readfile(ws() / "comment.dat");
        EXPECT_TRUE(readwords(ws() / "numerika.dat", comments) == hebrewgreek) << "numerika.dat";
        EXPECT_TRUE(readwords(ws() / "numcalls.dat", comments) == enochian) << "numcalls.dat";
    }
    void expectstandardindexes() {
        for (const char* name : Indexes) EXPECT_EQ(readfile(ws() / name), oldindexes_[name]) << name;
    }

    const TestDir root_{"kill_e2e"};
    Generated generated_;
    std::map<std::string, std::string> oldindexes_;
};

}  // namespace

TEST_F(KillTest, DataFilePackKilledAnywhereLosesNoWord) {
    const std::size_t kept = withoutmarked(generated_.hebrewgreek).size();
    // Each trigger is made on the fresh copy of the workspace.
    using Trigger = std::function<bool()>;
    struct Point {
        const char* when;
        std::function<Trigger()> trigger;
    };
    const Point points[] = {
        {"a fifth of numerika.new written",
         [&] { return Trigger([&] { return sizeatleast("numerika.new", kept * RecordBytes / 5); }); }},
        {"two thirds of numerika.new written",
         [&] { return Trigger([&] { return sizeatleast("numerika.new", kept * RecordBytes * 2 / 3); }); }},
        {"the switch-over begun", [&] { return switchover("numerika.new"); }},
        {"numerika.new renamed", [&] { return renamed("numerika.dat"); }},
    };
    std::map<std::string, int> found;
    for (const Point& at : points) {
        SCOPED_TRACE(at.when);
        ++found[killpack("1", at.trigger)];
        const std::string counts = nextstart();
        // Every word with its own lines: all of them, or the unmarked ones
        // once the switch-over is done; the special index goes with it.
        const bool packed = !exists("heb.spl");
        EXPECT_NE(counts.find(countline(packed ? kept : generated_.hebrewgreek.size())), std::string::npos) << counts;
        expectwords(packed ? withoutmarked(generated_.hebrewgreek) : generated_.hebrewgreek, generated_.enochian);
        EXPECT_TRUE(exists("eno.spl"));
        expectstandardindexes();
    }
    std::printf("[ kill e2e ] data-file pack of %d records: 4 kills, %d while writing, %d while marking, %d while switching, "
                "%d after\n",
                HebrewGreekWords, found["writing"], found["marking"], found["switching"], found["done"]);
    EXPECT_GE(found["writing"], 2);
}

TEST_F(KillTest, CommentPackKilledAnywhereLosesNoCommentLine) {
    const std::size_t oldsize = fs::file_size(root_ / "pristine" / "comment.dat");
    // Each trigger is made on the fresh copy of the workspace.
    using Trigger = std::function<bool()>;
    struct Point {
        const char* when;
        std::function<Trigger()> trigger;
    };
    const Point points[] = {
        {"a tenth of comment.new written",
         [&] { return Trigger([&] { return sizeatleast("comment.new", generated_.livelines * LineBytes / 10); }); }},
        {"the Enochian file begun", [&] { return Trigger([&] { return exists("numcalls.new"); }); }},
        {"the switch-over begun", [&] { return switchover("comment.new"); }},
        {"comment.new renamed", [&] { return renamed("comment.dat"); }},
    };
    std::map<std::string, int> found;
    for (const Point& at : points) {
        SCOPED_TRACE(at.when);
        ++found[killpack("3", at.trigger)];
        EXPECT_NE(nextstart().find(countline(generated_.hebrewgreek.size())), std::string::npos);
        // The same words with the same lines; comment.dat the old file or
        // the packed one, never pointers into the other.
        expectwords(generated_.hebrewgreek, generated_.enochian);
        const std::size_t size = fs::file_size(ws() / "comment.dat");
        EXPECT_TRUE(size == oldsize || size == generated_.livelines * LineBytes) << size;
        EXPECT_TRUE(exists("heb.spl") && exists("eno.spl"));
        expectstandardindexes();
    }
    std::printf("[ kill e2e ] comment pack of %zu lines: 4 kills, %d while writing, %d while marking, %d while switching, "
                "%d after\n",
                generated_.livelines, found["writing"], found["marking"], found["switching"], found["done"]);
    EXPECT_GE(found["writing"], 2);
}

TEST_F(KillTest, RebuildKilledBetweenItsIndexesLeavesEachOldOrNew) {
    // The indexes a whole rebuild writes, from a run to its end.
    fresh();
    writefile(ws() / "sortopts.dat", "7\r\n");
    {
        auto pane = start("numsort");
        ASSERT_TRUE(pane->waitfor(" Main Menu ", 30000)) << pane->text();
        ASSERT_TRUE(exitnummain(*pane)) << pane->text();
    }
    std::map<std::string, std::string> rebuilt;
    for (const char* name : Indexes) {
        rebuilt[name] = readfile(ws() / name);
        ASSERT_NE(rebuilt[name], oldindexes_[name]) << name;
    }

    // Killed once the k-th index of the passes has been replaced (a word
    // index is put in place last in its group, so these come earlier).
    int mixed = 0;
    for (const int k : {2, 5, 7}) {
        SCOPED_TRACE("after index " + std::to_string(k));
        fresh();
        writefile(ws() / "sortopts.dat", "7\r\n");
        struct stat st{};
        ::stat((ws() / Indexes[k - 1]).c_str(), &st);
        const ino_t old = st.st_ino;
        auto pane = start("numsort");
        const pid_t p = pid();
        ASSERT_GT(p, 0);
        ASSERT_TRUE(killwhen(p, [&] {
            struct stat now{};
            return ::stat((ws() / Indexes[k - 1]).c_str(), &now) == 0 && now.st_ino != old;
        })) << pane->text();
        EXPECT_TRUE(pane->waitfor("status=137")) << pane->text();
        int renewed = 0;
        for (const char* name : Indexes) {
            const std::string now = readfile(ws() / name);
            EXPECT_TRUE(now == oldindexes_[name] || now == rebuilt[name]) << name << " is half written";
            renewed += now == rebuilt[name];
        }
        if (renewed > 0 && renewed < 9) ++mixed;
        EXPECT_NE(nextstart().find(countline(generated_.hebrewgreek.size())), std::string::npos);
        expectwords(generated_.hebrewgreek, generated_.enochian);
    }
    // Sorted again, the indexes are whole.
    {
        auto pane = start("numsort");
        ASSERT_TRUE(pane->waitfor(" Main Menu ", 30000)) << pane->text();
        EXPECT_TRUE(exitnummain(*pane)) << pane->text();
        for (const char* name : Indexes) EXPECT_EQ(readfile(ws() / name), rebuilt[name]) << name;
    }
    std::printf("[ kill e2e ] rebuild of %d + %d records: 3 kills, %d left old and new indexes side by side\n",
                HebrewGreekWords, EnochianWords, mixed);
    EXPECT_GE(mixed, 2);
}
